// The game screen's pop-ups and back key: the pause pop-up toggled by the back key, its
// buttons, the game-over panel of a finished game, and the AI-level chooser pushed over the
// screen.
#include "GameSceneFixture.h"

#include "ai/AIRobot.h"
#include "engine/SceneQuery.h"
#include "game/Board.h"
#include "platform/PluginHelper.h"
#include "scenes/GameFinishPopUp.h"

#include <algorithm>

namespace rl::test {
namespace {

bool hasEvent(const std::string& name) {
    const auto& events = PluginHelper::getInstance()->getEvents();
    return std::find(events.begin(), events.end(), name) != events.end();
}

class GameScenePopUpTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        PluginHelper::getInstance()->reset();
    }
    Node* pausePopUp() { return app.findByName(GameScene::kPausePopUpName); }
};

TEST_F(GameScenePopUpTest, TheBackKeyOpensAndClosesThePausePopUp) {
    open(MODE_TWO_PLAYER);
    app.back();
    app.frames(1);
    ASSERT_NE(pausePopUp(), nullptr);
    EXPECT_TRUE(hasEvent("GameScene_onFirstKeyClick"));
    EXPECT_NE(app.findByText("Resume"), nullptr);
    // A quick second press is a double press: the pop-up stays.
    app.back();
    app.frames(1);
    EXPECT_NE(pausePopUp(), nullptr);
    EXPECT_TRUE(hasEvent("GameScene_onDoubleKey"));
    // A press after the double-press window closes it; the game goes on.
    app.frames(70);
    app.back();
    app.frames(1);
    EXPECT_EQ(pausePopUp(), nullptr);
    EXPECT_TRUE(play("h2e2"));
}

TEST_F(GameScenePopUpTest, NothingBehindThePausePopUpCanBeTouched) {
    open(MODE_SINGLE_PLAYER);
    app.back();
    app.frames(1);
    ASSERT_NE(pausePopUp(), nullptr);
    EXPECT_FALSE(play("h2e2"));
    app.tap(screen->getRightAvatar());
    app.tap(screen->getHomeButton());
    app.frames(2);
    EXPECT_FALSE(hasEvent("RightAva_Hit"));
    EXPECT_FALSE(hasEvent("homeBtn"));
    ASSERT_NE(app.findByText("Resume"), nullptr);
    app.tap(app.findByText("Resume"));
    app.frames(1);
    EXPECT_EQ(pausePopUp(), nullptr);
    EXPECT_TRUE(hasEvent("GAMESCNE_GO_RESUME_BTN"));
    EXPECT_TRUE(play("h2e2"));
}

TEST_F(GameScenePopUpTest, SettingFromThePauseSavesTheGameAndLeaves) {
    open(MODE_TWO_PLAYER);
    ASSERT_TRUE(play("h2e2"));
    app.back();
    app.frames(1);
    ASSERT_NE(app.findByText("Setting"), nullptr);
    app.tap(app.findByText("Setting"));
    app.frames(2);
    EXPECT_TRUE(hasEvent("GAMESCENE_GO_SETTING_BTN"));
    EXPECT_EQ(model->getTwoPlayerStr(), "07747");
    EXPECT_EQ(app.findByName(GameSaver::kMainLayerName), nullptr);
}

TEST_F(GameScenePopUpTest, AMateShowsTheGameOverPanelAndFreezesTheScreen) {
    model->setTwoPlayerStr(kOneBeforeMate);
    open(MODE_TWO_PLAYER);
    ASSERT_EQ(screen->getBoard()->getMoveList().size(), 94u);
    ASSERT_TRUE(play("g8f8") || app.findByName(GameScene::kGameOverPopUpName));
    app.frames(30);
    ASSERT_NE(app.findByName(GameScene::kGameOverPopUpName), nullptr);
    EXPECT_NE(app.findByText("Red Win!"), nullptr);
    EXPECT_TRUE(screen->getIsGameFinished());
    EXPECT_FALSE(screen->getThinkingIndicator()->isVisible());
    EXPECT_TRUE(hasEvent("Red_Win"));
    EXPECT_TRUE(hasEvent("onPlayerWin"));
    EXPECT_TRUE(hasEvent("NormalScreen_Finish"));
    EXPECT_EQ(model->getTwoPlayerStr(), ""); // the finished game is cleared
    const std::string frozen = screen->getRightTimeLabel()->getString();
    app.advance(2.0f);
    EXPECT_EQ(screen->getRightTimeLabel()->getString(), frozen);

    // "New Game" starts a fresh screen behind the page turn.
    ASSERT_NE(app.findByText("New\nGame"), nullptr);
    app.tap(app.findByText("New\nGame"));
    app.advance(2.0f);
    EXPECT_TRUE(hasEvent("GAMESCENE_GO_NEW_GAME_BTN"));
    auto* next = dynamic_cast<GameScene*>(app.findByName(GameSaver::kMainLayerName));
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, screen);
    EXPECT_TRUE(next->getBoard()->getMoveList().empty());
    EXPECT_FALSE(next->getIsGameFinished());
}

TEST_F(GameScenePopUpTest, AWinOverTheComputerNamesTheLevelAndTheFirstMover) {
    // The same moves as a single-player game: the computer played green's.
    model->setGameStr(kOneBeforeMate);
    model->setAILevel(2);
    open(MODE_SINGLE_PLAYER);
    ASSERT_EQ(screen->getBoard()->getMoveList().size(), 94u);
    play("g8f8");
    app.frames(30);
    EXPECT_NE(app.findByText("You Win!"), nullptr);
    EXPECT_TRUE(hasEvent("You_Win"));
    EXPECT_TRUE(hasEvent("You_Win_HARD_HUMAN_FIRST"));
    EXPECT_EQ(model->getGameStr(), "");
}

TEST_F(GameScenePopUpTest, TheLevelChosenOverTheGameReachesTheRobot) {
    open(MODE_SINGLE_PLAYER);
    app.tap(screen->getRightAvatar());
    app.frames(2);
    EXPECT_TRUE(hasEvent("RightAva_Hit"));
    ASSERT_EQ(app.findByName(GameSaver::kMainLayerName), nullptr); // the chooser is on top
    model->setAILevel(3);
    Director::getInstance()->popScene();
    app.frames(2);
    ASSERT_EQ(app.findByName(GameSaver::kMainLayerName), screen);
    EXPECT_EQ(screen->getBoard()->getRobot()->getAiLevel(), 3);
    // Becoming active again did not add a second screen listener: one tap, one slide.
    const float y = screen->getUndoButton()->getPositionY();
    app.tap(Vec2{300, 0.5f * screen->getBoard()->getBoardHeight() +
                          0.5f * Director::getInstance()->getVisibleSize().height + 40});
    app.advance(2.0f);
    EXPECT_FLOAT_EQ(screen->getUndoButton()->getPositionY(), y + screen->getFlyS());
}

} // namespace
} // namespace rl::test
