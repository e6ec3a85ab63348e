// The computer's answer at puzzle strength: for each of the first ten puzzles, the robot
// is given the puzzle's setup and the solution's first move, and the time runs until its
// move code arrives. Report the median and the worst of the ten.
#include "BenchFiles.h"
#include "CodeWaiter.h"
#include "ai/AIRobot.h"
#include "ai/MoveCode.h"
#include "data/SQLiteHelper.h"
#include "data/UserModel.h"
#include "game/BoardGrid.h"
#include "game/Iccs.h"
#include "game/StoredRobot.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int PUZZLES = 10;

// The solutions' first moves, in puzzle order, from the content sources.
std::vector<std::string> firstMoves() {
    std::ifstream in(std::string(RIVERLINE_SOURCE_DIR) + "/content/puzzles.tsv");
    std::vector<std::string> moves;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string field;
        for (int i = 0; i < 4 && std::getline(fields, field, '\t'); ++i) {
        }
        moves.push_back(field);
    }
    return moves;
}

void setUpOnce() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    bench::useBenchFolders("riverline-bench-puzzle", RIVERLINE_ASSET_DIR,
                           {RIVERLINE_ASSET_DIR, "books"});
    SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
}

// The setup digits replayed into the robot: four digits per move, engine rows.
void syncSetup(AIRobot& robot, const std::string& setup) {
    for (std::size_t i = 0; i + 3 < setup.size(); i += 4) {
        robot.onMove_sync(Position{setup[i + 1] - '0', setup[i] - '0'},
                          Position{setup[i + 3] - '0', setup[i + 2] - '0'});
    }
}

// Argument: the puzzle number, 1-based.
void BM_PuzzleAnswer(benchmark::State& state) {
    setUpOnce();
    const int number = static_cast<int>(state.range(0));
    const std::string setup = SQLiteHelper::getInstance()->getPuzzleStr(number);
    const IccsMove first = *parseIccs(firstMoves().at(number - 1));
    UserModel::getInstance()->setAIName("XQWLight");
    CodeWaiter waiter;
    {
        auto robot = createStoredRobot(&waiter);
        robot->setPuzzleAI();
        for (auto _ : state) {
            state.PauseTiming();
            robot->resetRobot_sync();
            syncSetup(*robot, setup);
            const int before = waiter.count();
            state.ResumeTiming();
            robot->onMove_sync(Position{movecode::toEngineRow(first.fromRow, false), first.fromCol},
                               Position{movecode::toEngineRow(first.toRow, false), first.toCol});
            robot->runGenerateMove();
            waiter.waitFor(before + 1);
        }
        robot->runStopRobot();
    }
    AIRobot::waitForAllWorkers();
}

BENCHMARK(BM_PuzzleAnswer)
    ->DenseRange(1, PUZZLES)
    ->ArgName("puzzle")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
