// The analyst beside a game, with its real engine: it finds what a deeper search finds, a
// newer request supersedes an older one, a cancelled one reports nothing, and its searches
// neither wait for nor stop the game robot's search in progress.
#include "RobotTestEngines.h"
#include "ai/PositionAnalyst.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The rook mates by i0i9 and by nothing else.
const char* const MATE_IN_ONE = "4k4/R8/9/9/9/9/9/9/9/3K4R w";
// Black to move, and red's chariot on a1 is free: black's chariot takes it (a9a1) and
// nothing else wins as much; red keeps enough defenders for no quick mate.
const char* const FREE_CHARIOT = "r2k5/9/9/9/9/9/9/9/R8/2BAKABN1 b";
using robottest::MIDDLEGAME;

SearchRequest requestOf(const char* fen, int movetimeMs, int depth = 60) {
    SearchRequest request;
    request.fen = fen;
    request.depth = depth;
    request.movetimeMs = movetimeMs;
    return request;
}

// Polls like a screen does each frame, for at most `patience`.
std::optional<SearchReport> waitReport(PositionAnalyst& analyst,
                                       std::chrono::milliseconds patience = 30s) {
    const auto until = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < until) {
        if (std::optional<SearchReport> report = analyst.takeReport()) {
            return report;
        }
        std::this_thread::sleep_for(5ms);
    }
    return std::nullopt;
}

class PositionAnalystTest : public ::testing::Test {
protected:
    void TearDown() override { AIRobot::waitForAllWorkers(); }
};

TEST_F(PositionAnalystTest, FindsTheBestMoveAndTheMateWithinItsTime) {
    struct Case {
        const char* fen;
        Move best;
        std::optional<int> mateIn;
    };
    const Case cases[] = {{MATE_IN_ONE, Move{{8, 0}, {8, 9}}, 1},
                          {FREE_CHARIOT, Move{{0, 9}, {0, 1}}, std::nullopt}};
    PositionAnalyst analyst;
    for (const Case& c : cases) {
        analyst.request(requestOf(c.fen, 500));
        EXPECT_TRUE(analyst.isSearching());
        const std::optional<SearchReport> report = waitReport(analyst);
        ASSERT_TRUE(report.has_value()) << c.fen;
        EXPECT_FALSE(analyst.isSearching());
        EXPECT_EQ(report->best, c.best) << c.fen;
        EXPECT_EQ(report->mateIn, c.mateIn) << c.fen;
        ASSERT_FALSE(report->line.empty()) << c.fen;
        EXPECT_EQ(report->line.front(), c.best) << c.fen;
        if (!c.mateIn) {
            EXPECT_GT(report->scoreCp, 0) << c.fen; // a chariot up, for a horse's defence
        }
    }
}

TEST_F(PositionAnalystTest, ANewerRequestSupersedesTheOlderOne) {
    PositionAnalyst analyst;
    analyst.request(requestOf(MIDDLEGAME, 20000));
    analyst.request(requestOf(MATE_IN_ONE, 200));
    const std::optional<SearchReport> report = waitReport(analyst);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->best, (Move{{8, 0}, {8, 9}}));
    // Nothing more arrives for the superseded search.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(analyst.takeReport().has_value());
}

TEST_F(PositionAnalystTest, ACancelledRequestReportsNothingAndTheNextOneRuns) {
    PositionAnalyst analyst;
    analyst.request(requestOf(MIDDLEGAME, 20000));
    std::this_thread::sleep_for(50ms);
    analyst.cancel();
    EXPECT_FALSE(analyst.isSearching());
    EXPECT_FALSE(waitReport(analyst, 300ms).has_value());
    analyst.request(requestOf(MATE_IN_ONE, 200));
    const std::optional<SearchReport> report = waitReport(analyst);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->best, (Move{{8, 0}, {8, 9}}));
}

// Reported after every iteration: deeper and deeper reports while the search goes on, each
// with a line starting at its best move, then the final one, after which nothing comes.
TEST_F(PositionAnalystTest, EveryFinishedIterationIsReportedUntilTheEnd) {
    PositionAnalyst analyst;
    analyst.request(requestOf(MIDDLEGAME, 1000, 8), true);
    std::vector<SearchReport> reports;
    while (analyst.isSearching()) {
        std::optional<SearchReport> report = waitReport(analyst);
        ASSERT_TRUE(report.has_value());
        reports.push_back(*report);
    }
    ASSERT_GE(reports.size(), 2u) << "only the final report came";
    for (std::size_t i = 0; i < reports.size(); ++i) {
        ASSERT_FALSE(reports[i].line.empty()) << i;
        EXPECT_EQ(reports[i].line.front(), reports[i].best) << i;
        if (i > 0) {
            EXPECT_GE(reports[i].depth, reports[i - 1].depth) << i;
        }
    }
    EXPECT_GT(reports.back().depth, reports.front().depth);
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(analyst.takeReport().has_value());

    // A superseded search's iterations are not reported with the newer one's.
    analyst.request(requestOf(MIDDLEGAME, 20000), true);
    std::this_thread::sleep_for(50ms);
    analyst.request(requestOf(MATE_IN_ONE, 300), true);
    while (analyst.isSearching()) {
        std::optional<SearchReport> report = waitReport(analyst);
        ASSERT_TRUE(report.has_value());
        EXPECT_EQ(report->best, (Move{{8, 0}, {8, 9}}));
    }
}

// The game robot thinks for thirty seconds on the shared engine; the analyst answers
// meanwhile, and the game's search goes on until it is stopped.
TEST_F(PositionAnalystTest, SearchesBesideAGameRobotThatIsThinking) {
    struct Silent : AIRobotDelegate {
        void onMoveGeneratedByAI(int) override {}
        void onResetDoneByAI() override {}
        void onAIRobotStopped() override {}
    } silent;
    for (AIRobot::EngineKind kind : {AIRobot::EngineKind::XQWLight, AIRobot::EngineKind::HaQiKiD}) {
        auto game = AIRobot::initWith(&silent, kind, 8);
        game->runGenerateMove();
        std::this_thread::sleep_for(50ms);
        PositionAnalyst analyst;
        analyst.request(requestOf(MATE_IN_ONE, 300));
        const std::optional<SearchReport> report = waitReport(analyst, 10s);
        ASSERT_TRUE(report.has_value());
        EXPECT_EQ(report->best, (Move{{8, 0}, {8, 9}}));
        game->runStopRobot();
    }
}

} // namespace
