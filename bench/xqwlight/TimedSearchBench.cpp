// The timed levels' search: time and nodes to reach a depth, and the depth it finishes
// in one second, from the start position and two middlegames, without the book. Each run
// starts on a fresh engine (the timed search keeps its table from one search to the next).

#include "ai/xqwlight/Engine.h"
#include "ai/xqwlight/Notation.h"

#include "EnginePositions.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace xqwlight;

namespace {

using benchpositions::NAMES;
using benchpositions::POSITIONS;

std::unique_ptr<Engine> freshEngine(int position) {
    auto engine = std::make_unique<Engine>();
    engine->InitGame(1);
    SetupFen(engine->position, POSITIONS[position]);
    // Its table is made here, outside the timing.
    engine->PrepareTimedSearch();
    return engine;
}

SearchLimits timedLimits(int maxDepth, std::int64_t hardMs) {
    SearchLimits limits;
    limits.maxDepth = maxDepth;
    limits.budgetMicros = hardMs > 0 ? hardMs * 500 : INT64_MAX;
    limits.hardMicros = hardMs * 1000;
    limits.clock = SearchClockKind::Wall;
    limits.useBook = false;
    limits.reduceLateMoves = true;
    limits.timedSearch = true;
    return limits;
}

void BM_TimedToDepth(benchmark::State& state) {
    const int position = static_cast<int>(state.range(0));
    const int depth = static_cast<int>(state.range(1));
    std::uint64_t nodes = 0;
    int move = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = freshEngine(position);
        const SearchLimits limits = timedLimits(depth, 0);
        state.ResumeTiming();
        move = engine->Think(limits);
        nodes = engine->LastNodes();
    }
    state.SetLabel(std::string(NAMES[position]) + " depth " + std::to_string(depth) + " " +
                   IccsFromMove(move));
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TimedToDepth)->ArgsProduct({{0, 1, 2}, {8, 10, 12}})->Unit(benchmark::kMillisecond);

// One second a move, as the "1 second" level: the deepest iteration finished.
void BM_TimedOneSecond(benchmark::State& state) {
    const int position = static_cast<int>(state.range(0));
    int depth = 0;
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = freshEngine(position);
        const SearchLimits limits = timedLimits(MAX_PLY - 1, 1000);
        state.ResumeTiming();
        engine->Think(limits);
        depth = engine->timedSearcher->completedDepth;
        nodes = engine->LastNodes();
    }
    state.SetLabel(NAMES[position]);
    state.counters["depth"] = depth;
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TimedOneSecond)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
