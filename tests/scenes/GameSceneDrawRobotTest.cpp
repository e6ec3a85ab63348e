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

// A game saved 94 plies in, red (the player) to move and mating with g8f8: the computer's
// search finds itself lost.
constexpr const char* kOneBeforeMate =
    "0171072711030838430004041777012027050636450808485000360428685232406057172666502326564414"
    "0802032312907311164634050858472702070422070201118898518130343130305040313858750408474131"
    "1747340418783112120242101245441406362404107294151041401217363211129075150635350401413111"
    "21312403053633040545040508388504088584041635341511222515043335051223251415868414053434041"
    "333641400725405062615040";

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
