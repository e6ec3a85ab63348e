// Stop latency: from runStopRobot, while the computer thinks at GRAND MASTER in a
// middlegame, to the worker idle (its thread ended). Per engine. The search is given
// 10 ms to get going; a move that arrived before the stop is counted in
// "finished_first" (that iteration then measured no search).
#include "CodeWaiter.h"
#include "ai/AIRobot.h"
#include "ai/MoveCode.h"
#include "game/BoardGrid.h"
#include "game/Iccs.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Twelve plies of a quiet opening and red's thirteenth move; the computer is to answer.
const std::vector<std::string> MIDDLEGAME = {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7", "b0c2",
                                             "a9b9", "a0b0", "g6g5", "g3g4", "c6c5", "c3c4"};
constexpr int GRAND_MASTER = 5;

void syncIccs(AIRobot& robot, const std::string& text) {
    // The human moves first.
    robot.onMove_sync(parseIccs(text)->toMove(), false);
}

// Argument: engine (0 XQWLight, 1 HaQiKiD).
void BM_StopDuringGrandMasterSearch(benchmark::State& state) {
    const auto kind =
        state.range(0) == 1 ? AIRobot::EngineKind::HaQiKiD : AIRobot::EngineKind::XQWLight;
    int finishedFirst = 0;
    for (auto _ : state) {
        CodeWaiter waiter;
        auto robot = AIRobot::initWith(&waiter, kind, GRAND_MASTER);
        for (const std::string& move : MIDDLEGAME) {
            syncIccs(*robot, move);
        }
        robot->runGenerateMove();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (waiter.count() > 0) {
            ++finishedFirst;
        }
        const auto start = std::chrono::steady_clock::now();
        robot->runStopRobot();
        AIRobot::waitForAllWorkers();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["finished_first"] = finishedFirst;
}

BENCHMARK(BM_StopDuringGrandMasterSearch)
    ->ArgName("engine")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
