// Offering the computer a draw: before move 20 it declines at once; later its search
// decides. A real robot at the lowest level.
#include "GameSceneFixture.h"
#include "PlayScreenSteps.h"

#include "engine/Label.h"
#include "game/Board.h"

#include <chrono>
#include <thread>

namespace rl::test {
namespace {

class GameSceneDrawRobotTest : public GameSceneTest {
protected:
    void offerDraw() {
        tapOnPausePanel(app, "drawBtn");
        app.frames(2);
    }
    // Frames until the text shows, the computer's worker given wall time.
    bool framesUntilText(const std::string& text) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            if (app.findByText(text) != nullptr) {
                return true;
            }
            app.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
};

TEST_F(GameSceneDrawRobotTest, BeforeMoveTwentyTheComputerDeclines) {
    open(MODE_SINGLE_PLAYER);
    ASSERT_TRUE(play("h2e2"));
    ASSERT_TRUE(framesUntilMoves(2));
    offerDraw();
    EXPECT_NE(app.findByText("The computer declines the draw"), nullptr);
    EXPECT_EQ(app.findByName(PlayScene::kGameOverPopUpName), nullptr);
    // The note goes by itself, and the game goes on.
    app.advance(3.0f);
    EXPECT_EQ(app.findByText("The computer declines the draw"), nullptr);
    EXPECT_TRUE(play("h0g2"));
}

// Red (the player) is to move and mates with g8f8: the computer's search finds itself lost.
TEST_F(GameSceneDrawRobotTest, ALostComputerTakesTheDraw) {
    model->setGameStr(kOneBeforeMate);
    open(MODE_SINGLE_PLAYER);
    ASSERT_EQ(screen->getBoard()->getGame().plies().size(), 94u);
    offerDraw();
    ASSERT_TRUE(framesUntilText("Draw agreed"));
    EXPECT_NE(app.findByName(PlayScene::kGameOverPopUpName), nullptr);
    EXPECT_EQ(model->getGameStr(), "");
}

} // namespace
} // namespace rl::test
