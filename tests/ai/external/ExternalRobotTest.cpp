#include "LegalAfter.h"
#include "RobotCodes.h"
#include "ai/AIRobot.h"
#include "ai/external/ExternalAIEngine.h"
#include "ai/xqwlight/AI_XQWLight.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>

// The robot with a player's engine as its third engine kind: game moves and position
// searches on the robot's worker, the main thread never waiting.
using namespace std::chrono_literals;

namespace {

AIRobot::EngineFactory fakeFactory(const std::string& mode) {
    // The mode is captured by value because the robot calls the factory after this function has
    // returned.
    return [mode](AIRobot::EngineKind kind) -> std::unique_ptr<AIEngine> {
        EXPECT_EQ(kind, AIRobot::EngineKind::External);
        external::EngineSettings settings;
        settings.command = {FAKE_UCI_ENGINE, mode};
        settings.startTimeout = 2s;
        settings.grace = 300ms;
        return std::make_unique<ExternalAIEngine>(settings, AI_XQWLight::init(), "XQWLight");
    };
}

} // namespace

TEST(ExternalRobot, AnswersTheHumansMoveWithTheEnginesOrTheFallbacks) {
    // "iccs" answers by itself; "hangs" never names a move, so a legal answer there has to come
    // from the fallback.
    for (const char* mode : {"iccs", "hangs"}) {
        RobotCodes screen;
        auto robot = AIRobot::initWith(&screen, AIRobot::EngineKind::External, 0,
                                       fakeFactory(mode));
        EXPECT_EQ(robot->getAiName(), "UCI");
        // The human (red, at the bottom) moved first: h2e2.
        const Move human{{7, 2}, {4, 2}};
        // The human's move has to be known before a move is asked for, or the answer would be for
        // the start position.
        robot->onMove_sync(human, false);
        robot->runGenerateMove();
        const std::optional<int> code = screen.waitCode(1);
        ASSERT_TRUE(code.has_value()) << mode;
        const Move answer = AIRobot::moveOfCode(*code, false);
        EXPECT_TRUE(legalAfter({human}, answer)) << mode;
        // The robot holds a pointer to screen, so it is stopped and its workers awaited before
        // screen goes out of scope at the end of the round.
        robot->runStopRobot();
        robot.reset();
        AIRobot::waitForAllWorkers();
    }
}

TEST(ExternalRobot, SearchesAPositionForAHint) {
    std::mutex m;
    std::condition_variable changed;
    std::optional<SearchReport> got;
    auto robot = AIRobot::initWith(nullptr, AIRobot::EngineKind::External, 2, fakeFactory("good"));
    SearchRequest request;
    request.fen = START_FEN;
    request.movetimeMs = 100;
    robot->runSearchPosition(request, [&](const SearchReport& report) {
        std::lock_guard lock(m);
        got = report;
        changed.notify_all();
    });
    {
        std::unique_lock lock(m);
        // The predicate covers a report that arrives before the wait begins, when the notification
        // would go unheard.
        ASSERT_TRUE(changed.wait_for(lock, 30s, [&] { return got.has_value(); }));
    }
    EXPECT_TRUE(legalAfter({}, got->best));
    // Red is to move, so the fake's 12 for the side to move is unchanged.
    EXPECT_EQ(got->scoreCp, 12);
    robot->runStopRobot();
    robot.reset();
    AIRobot::waitForAllWorkers();
}

TEST(ExternalRobot, WithoutAnEngineProgramTheFallbackPlays) {
    // What withDefaultEngine makes when no default engine is installed: no program.
    std::vector<std::string> problems;
    ExternalAIEngine engine(external::EngineSettings{}, AI_XQWLight::init(), "XQWLight",
                            [&](const std::string& problem) { problems.push_back(problem); });
    engine.initGame();
    engine.setDifficultyLevel(1);
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    engine.generateMove(&r1, &c1, &r2, &c2);
    // Engine rows count from the other end of the board, so row 7 is board row 9 - 7 = 2; columns
    // are the same in both.
    EXPECT_TRUE(legalAfter({}, Move{{c1, 9 - r1}, {c2, 9 - r2}}));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("no engine program was found or named"), std::string::npos)
        << problems[0];
    EXPECT_NE(problems[0].find("XQWLight plays instead"), std::string::npos) << problems[0];
}
