// The player's engine as the stored settings choose it, failing in a game: the fallback
// plays on and the player is told once.
#include "RobotCodes.h"
#include "SettingTestSupport.h"
#include "ai/AIRobot.h"
#include "data/UserDataController.h"
#include "game/StoredRobot.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

namespace settingtest {
namespace {

using namespace std::chrono_literals;

class PlayerEngineRobotTest : public SettingScreenTest {
protected:
    // An engine program that runs the fake engine in a mode (a stored program has no
    // arguments of its own).
    std::string engineInMode(const std::string& mode) {
        const std::filesystem::path script = std::filesystem::path(app.dataDir()) / ("engine-" + mode);
        std::ofstream(script) << "#!/bin/sh\nexec '" << FAKE_UCI_ENGINE << "' " << mode << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script.string();
    }
    std::vector<PlayerNotice> takeNotices() {
        std::vector<PlayerNotice> notices;
        for (PlayerNotice notice; UserDataController::getInstace()->takeNotice(notice);) {
            notices.push_back(notice);
        }
        return notices;
    }
};

TEST_F(PlayerEngineRobotTest, AFailingEngineIsToldOnceAndXQWLightPlaysOn) {
    const struct {
        std::string program;
        const char* said; // in the notice's detail
    } cases[] = {{engineInMode("crashes"), "died"},
                 {engineInMode("illegal"), "illegal move"},
                 {engineInMode("garbage"), "not a move"},
                 {"/nonexistent/engine", "no engine program"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        takeNotices();
        model()->setAIName("UCI");
        model()->setEnginePath(c.program);
        RobotCodes screen;
        auto robot = createStoredRobot(&screen);
        EXPECT_EQ(robot->getAiName(), "UCI");
        // Two answers to the player (red, at the bottom): two failures, one notice.
        robot->onMove_sync(Move{{7, 2}, {4, 2}}, false); // h2e2
        robot->runGenerateMove();
        ASSERT_TRUE(screen.waitCode(1).has_value());
        robot->onMove_sync(Move{{1, 2}, {3, 2}}, false); // b2d2
        robot->runGenerateMove();
        ASSERT_TRUE(screen.waitCode(2).has_value());
        robot->runStopRobot();
        robot.reset();
        AIRobot::waitForAllWorkers();
        const std::vector<PlayerNotice> notices = takeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].key, ENGINE_FAILED_NOTICE);
        EXPECT_NE(notices[0].detail.find(c.said), std::string::npos) << notices[0].detail;
        EXPECT_EQ(notices[0].detail.find("instead"), std::string::npos) << notices[0].detail;
    }
}

TEST_F(PlayerEngineRobotTest, AGoodEngineIsNotNews) {
    takeNotices();
    model()->setAIName("UCI");
    model()->setEnginePath(engineInMode("iccs"));
    RobotCodes screen;
    auto robot = createStoredRobot(&screen);
    robot->onMove_sync(Move{{7, 2}, {4, 2}}, false);
    robot->runGenerateMove();
    ASSERT_TRUE(screen.waitCode(1).has_value());
    robot->runStopRobot();
    robot.reset();
    AIRobot::waitForAllWorkers();
    EXPECT_TRUE(takeNotices().empty());
}

// The chosen engine is also the analyser: what it says while it searches (its info lines)
// reaches the analysis before its move, scored from the side to move's view as UCI scores
// are (here black's: the client's red view turned back).
TEST_F(PlayerEngineRobotTest, TheChosenEngineAnalysesAndIsHeardWhileItSearches) {
    takeNotices();
    model()->setAIName("UCI");
    model()->setEnginePath(engineInMode("slow")); // one info line, then the move on "stop"
    std::unique_ptr<PositionAnalyst> analyst = createStoredAnalyst();
    SearchRequest request;
    request.fen = "4k4/9/9/9/9/9/9/9/9/3K4R b"; // black to move; the fake says "score cp 12"
    request.movetimeMs = 20000;
    analyst->request(request, true);
    std::optional<SearchReport> report;
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!(report = analyst->takeReport()) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(analyst->isSearching()) << "the report came with the move, not before it";
    EXPECT_NE(report->best, Move::none());
    ASSERT_FALSE(report->line.empty());
    EXPECT_EQ(report->line.front(), report->best);
    EXPECT_EQ(report->scoreCp, 12);
    analyst->cancel();
    analyst.reset();
    AIRobot::waitForAllWorkers();
    EXPECT_TRUE(takeNotices().empty());
}

} // namespace
} // namespace settingtest
