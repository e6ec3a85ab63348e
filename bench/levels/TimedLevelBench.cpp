// Wall time from a request to its answer: a timed level's game move (it should take its
// time and no more than a few milliseconds beyond), the same level with a single legal
// move (at once), and the analyst's position searches: a hint's (0.8 s) and the analysis'
// first search of a new position (0.3 s).
#include "CodeWaiter.h"
#include "ai/AIRobot.h"
#include "ai/PositionAnalyst.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using Kind = AIRobot::EngineKind;
using Clock = std::chrono::steady_clock;

const char* const MIDDLEGAME = "1rbakab2/9/2n1c1nc1/p1p3p1p/6p2/2P6/P3P1P1P/1CN1C1N2/9/1RBAKAB1R w";
const char* const ONE_REPLY = "3k5/5r3/9/9/9/9/9/9/4r4/4K4 w";

// The robot's engine set up at the position by a one-ply position search.
void setUp(AIRobot& robot, const char* fen) {
    std::mutex m;
    std::condition_variable done;
    bool reported = false;
    SearchRequest request;
    request.fen = fen;
    request.depth = 1;
    robot.runSearchPosition(request, [&](const SearchReport&) {
        std::lock_guard lock(m);
        reported = true;
        done.notify_all();
    });
    std::unique_lock lock(m);
    done.wait(lock, [&] { return reported; });
}

// Arguments: engine (0 XQWLight, 1 HaQiKiD), level, position (0 middlegame, 1 one reply).
void BM_TimedLevelAnswer(benchmark::State& state) {
    const Kind kind = state.range(0) == 0 ? Kind::XQWLight : Kind::HaQiKiD;
    const int level = static_cast<int>(state.range(1));
    const char* fen = state.range(2) == 0 ? MIDDLEGAME : ONE_REPLY;
    CodeWaiter waiter;
    auto robot = AIRobot::initWith(&waiter, kind, level);
    double worstOverMs = 0;
    int asked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setUp(*robot, fen);
        state.ResumeTiming();
        const auto start = Clock::now();
        robot->runGenerateMove();
        waiter.waitFor(++asked);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        worstOverMs = std::max(worstOverMs, ms - AIRobot::moveTimeOfLevel(level));
    }
    state.counters["worst_over_ms"] = worstOverMs;
    robot->runStopRobot();
    robot.reset();
    AIRobot::waitForAllWorkers();
}
BENCHMARK(BM_TimedLevelAnswer)
    ->ArgNames({"engine", "level", "one_reply"})
    ->Args({0, 6, 0})
    ->Args({1, 6, 0})
    ->Args({0, 8, 1})
    ->Args({1, 8, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Argument: the search's milliseconds.
void BM_AnalystSearch(benchmark::State& state) {
    PositionAnalyst analyst;
    for (auto _ : state) {
        SearchRequest request;
        request.fen = MIDDLEGAME;
        request.depth = 60;
        request.movetimeMs = static_cast<int>(state.range(0));
        analyst.request(request);
        while (!analyst.takeReport()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}
BENCHMARK(BM_AnalystSearch)
    ->ArgName("ms")
    ->Arg(800)
    ->Arg(300)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
