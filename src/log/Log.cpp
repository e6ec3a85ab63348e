/*
 * Formats log lines and hands them to the live captures and, when verbose, to stderr. A write
 * first tests two atomics and returns early if nobody listens; otherwise it formats on its own
 * stack and then takes the sink's mutex. That one mutex guards the list of captures and the lines
 * inside each of them.
 */
#include "log/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace rl::log {

namespace {

// The sink is process-wide by nature: every thread writes to the same log.
struct Sink {
    std::mutex mutex;
    std::atomic<bool> verbose{false};
    // Mirrors the size of the active list, so that enabled() can test for captures without the
    // lock.
    std::atomic<int> captures{0};
    std::vector<Capture*> active;
};

Sink& sink() {
    // Built on first use, so code that logs during static initialization finds it ready.
    static Sink instance;
    return instance;
}

} // namespace

// Call with the sink's mutex held. Locking it here would deadlock, since write already holds it
// and std::mutex is not recursive.
void deliver(const std::string& line) {
    for (Capture* capture : sink().active) {
        capture->lines_.push_back(line);
    }
}

bool enabled() {
    return sink().verbose.load(std::memory_order_relaxed) ||
           sink().captures.load(std::memory_order_relaxed) > 0;
}

void setVerbose(bool verbose) {
    sink().verbose = verbose;
}
bool isVerbose() {
    return sink().verbose;
}

void write(Channel channel, const char* format, ...) {
    if (!enabled()) {
        return;
    }
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 1023 characters and the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);

    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    deliver(buffer);
    if (s.verbose) {
        std::fprintf(stderr, "%s: %s\n", channel == Channel::Game ? "xqTag" : "engine", buffer);
    }
}

Capture::Capture() {
    std::lock_guard lock(sink().mutex);
    sink().active.push_back(this);
    ++sink().captures;
}

Capture::~Capture() {
    // Removal under the lock means no write can still be appending to this capture when its lines
    // are destroyed.
    std::lock_guard lock(sink().mutex);
    auto& active = sink().active;
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
    --sink().captures;
}

std::vector<std::string> Capture::lines() const {
    std::lock_guard lock(sink().mutex);
    return lines_;
}

// Takes no lock itself because count does.
bool Capture::contains(std::string_view text) const {
    return count(text) > 0;
}

int Capture::count(std::string_view text) const {
    std::lock_guard lock(sink().mutex);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

void Capture::clear() {
    std::lock_guard lock(sink().mutex);
    lines_.clear();
}

} // namespace rl::log
