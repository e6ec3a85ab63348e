#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace xqwlight {

// Clocks for the search budget. The game's budget runs on the searching thread's own
// processor time: the game's other threads (drawing, loading) do not shorten the search
// and a busy machine does not weaken it. The UCI front end measures wall time, which is
// what its movetime and clock fields mean.
enum class SearchClockKind { ThreadCpu, Wall };

inline std::int64_t SearchClockMicros(SearchClockKind kind) {
    if (kind == SearchClockKind::ThreadCpu) {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
    }
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace xqwlight
