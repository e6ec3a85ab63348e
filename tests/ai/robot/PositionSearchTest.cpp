// Position searches through the robot with the real engines at low depth: the best move,
// the score and the line of a given position, and a long search cut short by a stop.
#include "RobotTestEngines.h"
#include "ai/AIRobot.h"
#include "game/Fen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace robottest;

// Black's king on e9 with no defender; red's rook on a8 holds rank 8 and red's general on
// d0 the d-file, so the other rook mates by i0i9 and by nothing else.
const char* const MATE_IN_ONE = "4k4/R8/9/9/9/9/9/9/9/3K4R w";

// Waits for the one report of a search (on the worker thread).
class OneReport {
public:
    AIRobot::ReportCallback callback() {
        return [this](const SearchReport& report) {
            std::lock_guard lock(m);
            got = report;
            ++count;
            changed.notify_all();
        };
    }
    std::optional<SearchReport> wait() {
        std::unique_lock lock(m);
        changed.wait_for(lock, 60s, [&] { return got.has_value(); });
        return got;
    }
    int reports() {
        std::lock_guard lock(m);
        return count;
    }

private:
    std::mutex m;
    std::condition_variable changed;
    std::optional<SearchReport> got;
    int count = 0;
};

SearchReport search(Kind kind, SearchRequest request) {
    OneReport report;
    auto robot = AIRobot::initWith(nullptr, kind, 2);
    robot->runSearchPosition(std::move(request), report.callback());
    std::optional<SearchReport> got = report.wait();
    robot->runStopRobot();
    robot.reset();
    AIRobot::waitForAllWorkers();
    EXPECT_TRUE(got.has_value()) << nameOf(kind);
    return got.value_or(SearchReport{});
}

TEST(PositionSearchTest, BothEnginesFindTheMateInOne) {
    for (Kind kind : kEngines) {
        SearchRequest request;
        request.fen = MATE_IN_ONE;
        request.depth = 3;
        const SearchReport report = search(kind, request);
        EXPECT_EQ(report.best, (Move{{8, 0}, {8, 9}})) << nameOf(kind);
        EXPECT_EQ(report.mateIn, std::optional<int>(1)) << nameOf(kind);
        ASSERT_FALSE(report.line.empty()) << nameOf(kind);
        EXPECT_EQ(report.line.front(), report.best) << nameOf(kind);
        EXPECT_TRUE(report.error.empty()) << report.error;
    }
}

// The moves since the FEN are played before the search: after red's central cannon it is
// black's turn, so the best move starts in black's half (rows 5-9).
TEST(PositionSearchTest, TheMovesSinceThePositionArePlayedFirst) {
    for (Kind kind : kEngines) {
        SearchRequest request;
        request.fen = START_FEN;
        request.moves = {Move{{7, 2}, {4, 2}}};
        request.depth = 3;
        const SearchReport report = search(kind, request);
        ASSERT_FALSE(report.best.isNone()) << nameOf(kind) << " " << report.error;
        EXPECT_GE(report.best.from.row, 5) << nameOf(kind);
        EXPECT_EQ(report.depth, 3) << nameOf(kind);
        EXPECT_FALSE(report.mateIn.has_value()) << nameOf(kind);
        EXPECT_LT(std::abs(report.scoreCp), 300) << nameOf(kind);
    }
}

TEST(PositionSearchTest, ARequestThatCannotBeSetUpReportsWhy) {
    struct Case {
        const char* fen;
        std::vector<Move> moves;
    };
    const Case cases[] = {{"not a position", {}},
                          {START_FEN, {Move{{4, 0}, {4, 5}}}},  // the general cannot go there
                          {START_FEN, {Move{{7, 7}, {4, 7}}}}}; // no piece of red's there
    for (Kind kind : kEngines) {
        for (const Case& c : cases) {
            SearchRequest request;
            request.fen = c.fen;
            request.moves = c.moves;
            request.depth = 2;
            const SearchReport report = search(kind, request);
            EXPECT_TRUE(report.best.isNone()) << nameOf(kind) << " " << c.fen;
            EXPECT_FALSE(report.error.empty()) << nameOf(kind) << " " << c.fen;
        }
    }
}

TEST(PositionSearchTest, AMoveTimeEndsADeepSearchWithAMove) {
    for (Kind kind : kEngines) {
        SearchRequest request;
        request.fen = MIDDLEGAME;
        request.depth = 40;
        request.movetimeMs = 100;
        const SearchReport report = search(kind, request);
        EXPECT_FALSE(report.best.isNone()) << nameOf(kind) << " " << report.error;
        EXPECT_GE(report.depth, 1) << nameOf(kind);
    }
}

// A search too deep to finish is stopped from the main thread: nothing is reported, and
// the engine serves the next request at once.
TEST(PositionSearchTest, AStoppedDeepSearchReportsNothingAndTheNextOneRuns) {
    for (Kind kind : kEngines) {
        OneReport stopped;
        OneReport next;
        auto robot = AIRobot::initWith(nullptr, kind, 5);
        SearchRequest deep;
        deep.fen = MIDDLEGAME;
        deep.depth = 40;
        robot->runSearchPosition(deep, stopped.callback());
        std::this_thread::sleep_for(50ms);
        robot->runStopSearch();
        SearchRequest shallow;
        shallow.fen = MATE_IN_ONE;
        shallow.depth = 2;
        robot->runSearchPosition(shallow, next.callback());
        const std::optional<SearchReport> got = next.wait();
        ASSERT_TRUE(got.has_value()) << nameOf(kind);
        EXPECT_EQ(got->best, (Move{{8, 0}, {8, 9}})) << nameOf(kind);
        robot->runStopRobot();
        robot.reset();
        AIRobot::waitForAllWorkers();
        EXPECT_EQ(stopped.reports(), 0) << nameOf(kind);
    }
}

} // namespace
