// The game screen and the rules players know: the repetition warning over the river and
// the ruling on the game-over panel, Resign with its question, and two players agreeing a
// draw on screen. Two-player games: no robot runs.
#include "GameSceneFixture.h"
#include "PlayScreenSteps.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "game/Board.h"
#include "platform/PluginHelper.h"

#include <algorithm>

namespace rl::test {
namespace {

// Both horses out and back: the start position comes back after four plies.
const char* const SHUFFLE[] = {"h0g2", "h9g7", "g2h0", "g7h9"};

class GameSceneRulesTest : public GameSceneTest {
protected:
    Label* warning() { return shownRuleWarning(app); }
    // Taps a button of the pause panel, then lets the question grow in.
    void pauseAndTap(const char* button) {
        tapOnPausePanel(app, button);
        app.advance(0.3f);
    }
    void answer(const char* button) {
        ASSERT_NE(app.findByName(PlayScene::kQuestionPopUpName), nullptr);
        ASSERT_NE(app.findByName(button), nullptr) << button;
        app.tap(app.findByName(button));
        app.advance(0.3f);
        app.frames(1);
    }
    Node* gameOver() { return app.findByName(PlayScene::kGameOverPopUpName); }
};

TEST_F(GameSceneRulesTest, TheWarningComesOneRepetitionBeforeTheDraw) {
    open(MODE_TWO_PLAYER);
    for (const char* move : SHUFFLE) {
        EXPECT_EQ(warning(), nullptr) << move;
        ASSERT_TRUE(play(move)) << move;
    }
    ASSERT_NE(warning(), nullptr);
    EXPECT_EQ(warning()->getString(), "Repetition: once more is a draw");
    for (const char* move : {SHUFFLE[0], SHUFFLE[1], SHUFFLE[2]}) {
        ASSERT_TRUE(play(move)) << move;
        EXPECT_NE(warning(), nullptr) << "every position of the cycle stands a second time";
    }
    EXPECT_EQ(gameOver(), nullptr);
    play(SHUFFLE[3]); // the game's end clears the move list, which play() counts
    app.advance(0.3f);
    ASSERT_NE(gameOver(), nullptr);
    EXPECT_NE(app.findByText("Draw by repetition"), nullptr);
    EXPECT_EQ(warning(), nullptr);
    EXPECT_EQ(model->getTwoPlayerStr(), "");
}

TEST_F(GameSceneRulesTest, UndoTakesTheWarningBack) {
    open(MODE_TWO_PLAYER);
    for (const char* move : SHUFFLE) {
        ASSERT_TRUE(play(move));
    }
    ASSERT_NE(warning(), nullptr);
    app.tap(screen->getUndoButton());
    app.frames(2);
    EXPECT_EQ(warning(), nullptr);
}

TEST_F(GameSceneRulesTest, ResignAsksFirstAndTheSideToMoveResigns) {
    open(MODE_TWO_PLAYER);
    ASSERT_TRUE(play("h2e2"));
    // No: the game goes on.
    pauseAndTap("resignBtn");
    EXPECT_NE(app.findByText("Resign this game?"), nullptr);
    answer("questionNo");
    EXPECT_EQ(gameOver(), nullptr);
    EXPECT_TRUE(play("h9g7"));
    // The back key closes the question as a no.
    pauseAndTap("resignBtn");
    app.frames(70);
    app.back();
    app.advance(0.3f);
    EXPECT_EQ(app.findByName(PlayScene::kQuestionPopUpName), nullptr);
    EXPECT_EQ(gameOver(), nullptr);
    // Yes: red, to move, resigns.
    pauseAndTap("resignBtn");
    answer("questionYes");
    ASSERT_NE(gameOver(), nullptr);
    EXPECT_NE(app.findByText("Red resigned"), nullptr);
    const auto& events = PluginHelper::getInstance()->getEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "Green_Win"), events.end());
    EXPECT_EQ(model->getTwoPlayerStr(), "");
}

TEST_F(GameSceneRulesTest, TwoPlayersAgreeADrawOnScreen) {
    open(MODE_TWO_PLAYER);
    ASSERT_TRUE(play("h2e2"));
    pauseAndTap("drawBtn");
    EXPECT_NE(app.findByText("Green offers a draw"), nullptr);
    answer("questionNo");
    EXPECT_EQ(gameOver(), nullptr);
    pauseAndTap("drawBtn");
    ASSERT_NE(app.findByName("questionYes"), nullptr);
    EXPECT_EQ(app.findByName<Button>("questionYes")->getTitleText(), "Accept");
    answer("questionYes");
    ASSERT_NE(gameOver(), nullptr);
    EXPECT_NE(app.findByText("Draw agreed"), nullptr);
}

TEST_F(GameSceneRulesTest, AFinishedGameOffersNeitherResignNorDraw) {
    open(MODE_TWO_PLAYER);
    ASSERT_TRUE(play("h2e2"));
    pauseAndTap("resignBtn");
    answer("questionYes");
    ASSERT_NE(gameOver(), nullptr);
    // The back key still opens the pause pop-up over the game-over panel, now without the
    // two buttons.
    app.frames(70);
    app.back();
    app.frames(1);
    ASSERT_NE(app.findByName(PlayScene::kPausePopUpName), nullptr);
    EXPECT_NE(app.findByName("menuBtn"), nullptr);
    EXPECT_EQ(app.findByName("resignBtn"), nullptr);
    EXPECT_EQ(app.findByName("drawBtn"), nullptr);
}

} // namespace
} // namespace rl::test
