// XQWLight speed: perft leaves per second, search nodes per second at depth 6, and the
// time to answer at each AI level (0-5, depth 1-6) without the book, from the start
// position and two middlegames. The "nodes" counter of the search runs is the search's
// signature: it must not change unless the search itself changes. BM_HardLimit shows how
// closely the front end's hard time limit is kept.

#include "ai/xqwlight/Engine.h"
#include "ai/xqwlight/Notation.h"
#include "ai/xqwlight/Perft.h"

#include "EnginePositions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace xqwlight;

namespace {

using benchpositions::NAMES;
using benchpositions::POSITIONS;

Engine& engineAt(int position) {
    static std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    engine->InitGame(1);
    SetupFen(engine->position, POSITIONS[position]);
    return *engine;
}

void BM_Perft(benchmark::State& state) {
    const int position = static_cast<int>(state.range(0));
    const int depth = static_cast<int>(state.range(1));
    Engine& engine = engineAt(position);
    std::uint64_t leaves = 0;
    for (auto _ : state) {
        leaves = Perft(engine.position, depth);
        benchmark::DoNotOptimize(leaves);
    }
    state.SetLabel(NAMES[position]);
    state.counters["leaves"] = static_cast<double>(leaves);
    state.counters["leaves/s"] = benchmark::Counter(
        static_cast<double>(leaves) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Perft)->Args({0, 4})->Args({1, 4})->Args({2, 4})->Unit(benchmark::kMillisecond);

// Depth = AI level + 1; no book, no time limit, fixed seed.
void BM_Search(benchmark::State& state) {
    const int position = static_cast<int>(state.range(0));
    const int depth = static_cast<int>(state.range(1));
    std::uint64_t nodes = 0;
    int move = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine& engine = engineAt(position);
        SearchLimits limits;
        limits.maxDepth = depth;
        limits.budgetMicros = INT64_MAX;
        limits.useBook = false;
        state.ResumeTiming();
        move = engine.Think(limits);
        nodes = engine.searcher.nodes;
    }
    state.SetLabel(std::string(NAMES[position]) + " level " + std::to_string(depth - 1) + " " +
                   IccsFromMove(move));
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Search)->ArgsProduct({{0, 1, 2}, {1, 2, 3, 4, 5, 6}})->Unit(benchmark::kMillisecond);

// A hard wall-clock limit of N ms (as the command-line front end sets for "go movetime"),
// no depth limit: "late_ms" is how long after the limit the search returned, at most.
void BM_HardLimit(benchmark::State& state) {
    const int position = static_cast<int>(state.range(0));
    const std::int64_t limitMs = state.range(1);
    double late = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine& engine = engineAt(position);
        SearchLimits limits;
        limits.maxDepth = MAX_PLY - 1;
        limits.budgetMicros = INT64_MAX;
        limits.hardMicros = limitMs * 1000;
        limits.clock = SearchClockKind::Wall;
        limits.useBook = false;
        state.ResumeTiming();
        const std::int64_t start = SearchClockMicros(SearchClockKind::Wall);
        engine.Think(limits);
        const std::int64_t took = SearchClockMicros(SearchClockKind::Wall) - start;
        late = std::max(late, static_cast<double>(took - limitMs * 1000) / 1000.0);
    }
    state.SetLabel(NAMES[position]);
    state.counters["late_ms"] = late;
}
BENCHMARK(BM_HardLimit)
    ->ArgsProduct({{0, 1, 2}, {50, 300, 1000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
