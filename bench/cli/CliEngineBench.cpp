#include "UciEngine.h"

#include <benchmark/benchmark.h>

#include <atomic>

// The time from "go" to the answer for a position with one legal reply, on the limits a
// 60 s + 1 s clock gives (a soft 1.2 s, a hard 4.3 s): a forced move should cost
// milliseconds, not the clock's share. Arg: 0 XQWLight, 1 HaQiKiD.
namespace {

constexpr const char* FORCED = "2b6/9/3k5/3N5/6bN1/9/9/4p4/3K5/5n3 w - - 0 87";

void BM_ForcedMoveOnAClock(benchmark::State& state) {
    const std::vector<cli::UciEngineEntry> engines = cli::uciEngines();
    std::unique_ptr<cli::UciEngine> engine = engines.at(state.range(0)).make();
    engine->setBook(false);
    std::string error;
    if (!engine->setPosition(FORCED, {}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    cli::UciSearchLimits limits;
    limits.depth = 63;
    limits.softMs = 1166;
    limits.hardMs = 4333;
    const std::atomic<bool> stop{false};
    for (auto _ : state) {
        engine->seedRandom(0);
        benchmark::DoNotOptimize(engine->search(limits, stop, [](const cli::UciSearchInfo&) {}));
    }
    state.SetLabel(engines.at(state.range(0)).name);
}
BENCHMARK(BM_ForcedMoveOnAClock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
