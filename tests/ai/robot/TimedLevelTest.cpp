// The timed levels through the robot with the real engines: a single legal move is answered
// at once even at thirty seconds a move, a timed move is a legal move of the position, and
// the six depth levels keep their depths.
#include "RobotTestEngines.h"
#include "ai/AIRobot.h"
#include "game/Game.h"
#include "game/Fen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace {

using namespace std::chrono_literals;
using namespace robottest;

// Red's general on e0 is checked by the rook on e1; d0 faces black's general and the rook
// on f8 holds f0, so taking the rook is red's one legal move.
const char* const ONE_REPLY = "3k5/5r3/9/9/9/9/9/9/4r4/4K4 w";

// Collects the robot's move codes and its position-search reports (worker thread).
class Collector : public AIRobotDelegate {
public:
    void onMoveGeneratedByAI(int code) override {
        std::lock_guard lock(m);
        codes.push_back(code);
        changed.notify_all();
    }
    void onResetDoneByAI() override {}
    void onAIRobotStopped() override {}
    AIRobot::ReportCallback reportCallback() {
        return [this](const SearchReport&) {
            std::lock_guard lock(m);
            ++reports;
            changed.notify_all();
        };
    }
    std::optional<int> waitCode(std::chrono::seconds patience) {
        std::unique_lock lock(m);
        changed.wait_for(lock, patience, [&] { return !codes.empty(); });
        return codes.empty() ? std::nullopt : std::optional<int>(codes.front());
    }
    bool waitReport() {
        std::unique_lock lock(m);
        return changed.wait_for(lock, 60s, [&] { return reports > 0; });
    }

private:
    std::mutex m;
    std::condition_variable changed;
    std::vector<int> codes;
    int reports = 0;
};

// The robot's game move from the position (set up by a shallow position search first),
// as a move on the board grid; red, the side to move, moved first there.
std::optional<Move> timedMove(Kind kind, int level, const char* fen,
                              std::chrono::seconds patience) {
    Collector collector;
    auto robot = AIRobot::initWith(&collector, kind, level);
    SearchRequest setUp;
    setUp.fen = fen;
    setUp.depth = 1;
    robot->runSearchPosition(setUp, collector.reportCallback());
    EXPECT_TRUE(collector.waitReport()) << nameOf(kind);
    robot->runGenerateMove();
    const std::optional<int> code = collector.waitCode(patience);
    robot->runStopRobot();
    robot.reset();
    AIRobot::waitForAllWorkers();
    if (!code) {
        return std::nullopt;
    }
    return AIRobot::moveOfCode(*code, false);
}

TEST(TimedLevelTest, LevelsSixToEightSearchOneFiveAndThirtySecondsAMove) {
    const int expected[] = {0, 0, 0, 0, 0, 0, 1000, 5000, 30000};
    for (int level = 0; level <= AIRobot::kMaxLevel; ++level) {
        EXPECT_EQ(AIRobot::moveTimeOfLevel(level), expected[level]) << level;
    }
}

// Thirty seconds a move, yet the answer comes long before: the one legal move needs no
// search.
TEST(TimedLevelTest, ASingleLegalMoveIsAnsweredAtOnce) {
    for (Kind kind : kEngines) {
        const std::optional<Move> move = timedMove(kind, 8, ONE_REPLY, 10s);
        ASSERT_TRUE(move.has_value()) << nameOf(kind);
        EXPECT_EQ(*move, (Move{{4, 0}, {4, 1}})) << nameOf(kind);
    }
}

TEST(TimedLevelTest, AOneSecondMoveIsALegalMoveOfThePosition) {
    FenPosition position;
    std::string error;
    ASSERT_TRUE(parseFen(MIDDLEGAME, position, error)) << error;
    for (Kind kind : kEngines) {
        const std::optional<Move> move = timedMove(kind, 6, MIDDLEGAME, 20s);
        ASSERT_TRUE(move.has_value()) << nameOf(kind);
        Game game(position);
        EXPECT_TRUE(game.isLegal(*move)) << nameOf(kind);
    }
}

} // namespace
