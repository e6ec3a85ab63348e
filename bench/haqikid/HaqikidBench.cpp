// HaQiKiD speed: perft leaves per second, and the time to answer at each AI level (0-5,
// MaxDepth 1-6) through HaQiKiD_GenerateNextMove, from the start position and two
// middlegames, with a fixed seed. The "nodes" counter of the search runs is the search's
// signature: it must not change unless the search itself changes. BM_Deadline shows how
// closely a hard deadline is kept.

#include "ai/haqikid/HaQiKiD.h"
#include "ai/haqikid/Notation.h"
#include "ai/haqikid/State.h"

#include "EnginePositions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

using benchpositions::NAMES;
using benchpositions::POSITIONS;

void setUp(int position) {
    HaQiKiD_InitGame();
    haqikid::setupFromFen(POSITIONS[position]);
    HaQiKiD_SetRandomSeed(1);
}

void BM_Perft(benchmark::State& state) {
    const int position = static_cast<int>(state.range(0));
    const int depth = static_cast<int>(state.range(1));
    setUp(position);
    std::uint64_t leaves = 0;
    for (auto _ : state) {
        leaves = haqikid::perft(depth);
        benchmark::DoNotOptimize(leaves);
    }
    state.SetLabel(NAMES[position]);
    state.counters["leaves"] = static_cast<double>(leaves);
    state.counters["leaves/s"] = benchmark::Counter(
        static_cast<double>(leaves) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Perft)->Args({0, 4})->Args({1, 4})->Args({2, 4})->Unit(benchmark::kMillisecond);

// MaxDepth = AI level + 1, the engine's own clock as in the game.
void BM_Answer(benchmark::State& state) {
    const int position = static_cast<int>(state.range(0));
    const int depth = static_cast<int>(state.range(1));
    std::uint64_t nodes = 0;
    std::string move;
    for (auto _ : state) {
        state.PauseTiming();
        setUp(position);
        HaQiKiD_SetMaxDepth(depth);
        state.ResumeTiming();
        move = HaQiKiD_GenerateNextMove();
        nodes = haqikid::S.nodeCnt;
    }
    state.SetLabel(std::string(NAMES[position]) + " level " + std::to_string(depth - 1) + " " +
                   move);
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Answer)->ArgsProduct({{0, 1, 2}, {1, 2, 3, 4, 5, 6}})->Unit(benchmark::kMillisecond);

// A hard deadline of N ms (as the command-line front end sets for "go movetime"), no
// depth limit: "late_ms" is how long after the deadline the search returned, at most.
void BM_Deadline(benchmark::State& state) {
    const int position = static_cast<int>(state.range(0));
    const std::int64_t deadline = state.range(1);
    double late = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setUp(position);
        haqikid::S.MaxDepth = 64;
        haqikid::S.tlim = haqikid::S.tlim2 = std::int64_t{1} << 50;
        state.ResumeTiming();
        const std::int64_t start = haqikid::nowMs();
        haqikid::S.deadlineMs = start + deadline;
        haqikid::rootSearch();
        late = std::max(late, static_cast<double>(haqikid::nowMs() - start - deadline));
        haqikid::S.deadlineMs = 0;
    }
    state.SetLabel(NAMES[position]);
    state.counters["late_ms"] = late;
}
BENCHMARK(BM_Deadline)
    ->ArgsProduct({{0, 1, 2}, {50, 300, 1000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
