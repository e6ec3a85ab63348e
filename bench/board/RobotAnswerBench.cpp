// Time from the human's move to the computer's move code: the robot syncs the move,
// wakes its worker, the engine searches and the code reaches the delegate. Per engine,
// per level 0-5, from the start position and from a middlegame.
#include "BenchFiles.h"
#include "CodeWaiter.h"
#include "ai/AIRobot.h"
#include "ai/MoveCode.h"
#include "data/UserModel.h"
#include "game/BoardGrid.h"
#include "game/Iccs.h"
#include "game/StoredRobot.h"
#include "platform/AppPaths.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Twelve plies of a quiet opening, then red's thirteenth move is the timed one.
const std::vector<std::string> MIDDLEGAME = {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7",
                                             "b0c2", "a9b9", "a0b0", "g6g5", "g3g4", "c6c5"};
const std::string START_MOVE = "h2e2";
const std::string MIDDLEGAME_MOVE = "c3c4";

void syncIccs(AIRobot& robot, const std::string& text) {
    const IccsMove move = *parseIccs(text);
    // The human moves first: engine row = 9 - board row.
    robot.onMove_sync(Position{movecode::toEngineRow(move.fromRow, false), move.fromCol},
                      Position{movecode::toEngineRow(move.toRow, false), move.toCol});
}

void setUpOnce() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    bench::useBenchFolders("riverline-bench-board", rl::platform::builtAssetRoot(), {"books"});
}

// Arguments: engine (0 XQWLight, 1 HaQiKiD), level 0-5, position (0 start, 1 middlegame).
void BM_HumanMoveToComputerCode(benchmark::State& state) {
    setUpOnce();
    UserModel* model = UserModel::getInstance();
    model->setAIName(state.range(0) == 1 ? "HaQiKiD" : "XQWLight");
    model->setAILevel(static_cast<int>(state.range(1)));
    const bool middlegame = state.range(2) == 1;
    CodeWaiter waiter;
    {
        auto robot = createStoredRobot(&waiter);
        for (auto _ : state) {
            state.PauseTiming();
            robot->resetRobot_sync();
            if (middlegame) {
                for (const std::string& move : MIDDLEGAME) {
                    syncIccs(*robot, move);
                }
            }
            const int before = waiter.count();
            state.ResumeTiming();
            syncIccs(*robot, middlegame ? MIDDLEGAME_MOVE : START_MOVE);
            robot->runGenerateMove();
            waiter.waitFor(before + 1);
        }
        robot->runStopRobot();
    }
    AIRobot::waitForAllWorkers();
}

void levels(benchmark::internal::Benchmark* bench) {
    for (int engine = 0; engine <= 1; ++engine) {
        for (int position = 0; position <= 1; ++position) {
            for (int level = 0; level <= 5; ++level) {
                bench->Args({engine, level, position});
            }
        }
    }
    bench->ArgNames({"engine", "level", "middlegame"});
}

BENCHMARK(BM_HumanMoveToComputerCode)->Apply(levels)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
