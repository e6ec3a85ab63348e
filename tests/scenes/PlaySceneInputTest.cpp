// The game screen under the mouse and the keyboard: taps that deselect, the shortcuts and
// their help line, "Check!", clocks that pause and come back with a saved game, and the
// result panel that closes to the final position.
#include "GameSceneFixture.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "game/Board.h"
#include "game/Hand.h"

namespace rl::test {
namespace {

using Key = EventKeyboard::KeyCode;

void press(Key key, unsigned modifiers) {
    Director::getInstance()->getEventDispatcher()->dispatchKeyPressed(key, modifiers);
    Director::getInstance()->getEventDispatcher()->dispatchKeyReleased(key, modifiers);
}

TEST_F(GameSceneTest, ATapOnAnEmptyCellOrOutsideTheBoardDeselects) {
    open(MODE_TWO_PLAYER);
    ASSERT_TRUE(screen->isActive());
    const Vec2 outside{0.5f * Director::getInstance()->getVisibleSize().width, 40};
    for (const Vec2 tap : {screen->getCellPoint(4, 5), outside}) {
        app.tap(screen->getCellPoint(7, 2));
        int col = -1, row = -1;
        ASSERT_TRUE(screen->getSelectedCell(col, row));
        app.tap(tap);
        EXPECT_FALSE(screen->getSelectedCell(col, row)) << tap.x << "," << tap.y;
        EXPECT_TRUE(screen->getBoard()->getCurrentSuggestions().empty());
    }
}

TEST_F(GameSceneTest, CtrlZUndoesAndCtrlNStartsANewGame) {
    open(MODE_TWO_PLAYER);
    ASSERT_TRUE(play("h2e2"));
    // Without Ctrl, or with Shift as well, the letters do nothing.
    press(EventKeyboard::letter('z'), EventKeyboard::MOD_NONE);
    press(EventKeyboard::letter('z'), EventKeyboard::MOD_CTRL | EventKeyboard::MOD_SHIFT);
    app.frames(1);
    EXPECT_EQ(screen->getBoard()->getMoveList().size(), 1u);
    press(EventKeyboard::letter('z'), EventKeyboard::MOD_CTRL);
    app.frames(1);
    EXPECT_TRUE(screen->getBoard()->getMoveList().empty());
    EXPECT_TRUE(screen->getBoard()->isRedToMove());

    ASSERT_TRUE(play("h2e2"));
    screen->saveGame();
    ASSERT_NE(model->getTwoPlayerStr(), "");
    GameScene* before = screen;
    press(EventKeyboard::letter('n'), EventKeyboard::MOD_CTRL);
    app.advance(1.5f);
    auto* now = dynamic_cast<GameScene*>(
        Director::getInstance()->getRunningScene()->getChildByName(GameSaver::kMainLayerName));
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, before);
    EXPECT_TRUE(now->getBoard()->getMoveList().empty());
    EXPECT_EQ(model->getTwoPlayerStr(), "");
}

TEST_F(GameSceneTest, CtrlZDoesNotReachTheBoardUnderThePausePanel) {
    open(MODE_TWO_PLAYER);
    ASSERT_TRUE(play("h2e2"));
    app.back();
    app.frames(1);
    ASSERT_NE(app.findByName(PlayScene::kPausePopUpName), nullptr);
    press(EventKeyboard::letter('z'), EventKeyboard::MOD_CTRL);
    app.frames(1);
    EXPECT_EQ(screen->getBoard()->getMoveList().size(), 1u);
}

TEST_F(GameSceneTest, ThePausePanelListsTheKeysAndStopsTheClocks) {
    open(MODE_TWO_PLAYER);
    app.advance(2.0f);
    app.back();
    app.frames(1);
    auto* help = app.findByName<Label>("keysHelp");
    ASSERT_NE(help, nullptr);
    for (const char* part : {"Esc", "Ctrl+Z", "Ctrl+N"}) {
        EXPECT_NE(help->getString().find(part), std::string::npos) << help->getString();
    }
    const double paused = screen->getLeftTime();
    app.advance(3.0f);
    EXPECT_EQ(screen->getLeftTime(), paused);
    // Closed again, the clock runs on.
    app.back();
    app.frames(1);
    app.advance(1.0f);
    EXPECT_GT(screen->getLeftTime(), paused);
}

TEST_F(GameSceneTest, TheClocksComeBackWithTheSavedGame) {
    open(MODE_TWO_PLAYER);
    app.advance(4.0f);
    ASSERT_TRUE(play("h2e2"));
    app.advance(7.0f);
    screen->saveGame();
    model->commitSetting();
    app.relaunch();
    model = UserModel::getInstance();
    open(MODE_TWO_PLAYER);
    ASSERT_EQ(screen->getBoard()->getMoveList().size(), 1u);
    EXPECT_EQ(screen->getLeftTimeLabel()->getString(), "0:04");
    EXPECT_EQ(screen->getRightTimeLabel()->getString(), "0:07");
    // A new game starts from zero.
    screen->getBoard()->stopRobot();
    model->setTwoPlayerStr("");
    open(MODE_TWO_PLAYER);
    EXPECT_EQ(screen->getLeftTimeLabel()->getString(), "0:00");
    EXPECT_EQ(screen->getRightTimeLabel()->getString(), "0:00");
}

// Red's cannon on e6 checks through green's cannon on e7; "Check!" shows until green
// takes the screen away.
TEST_F(GameSceneTest, CheckShowsWhileTheCheckLasts) {
    open(MODE_TWO_PLAYER);
    for (const char* move : {"h2e2", "h7e7", "e2e6"}) {
        ASSERT_TRUE(play(move)) << move;
    }
    app.advance(2.0f);
    ASSERT_NE(app.findByText("Check!"), nullptr);
    EXPECT_TRUE(screen->getBoard()->getCheckMark()->isVisible());
    ASSERT_TRUE(play("e7d7"));
    EXPECT_EQ(app.findByText("Check!"), nullptr);
}

TEST_F(GameSceneTest, TheResultPanelClosesToTheFinalPositionOrGoesHome) {
    open(MODE_TWO_PLAYER);
    ASSERT_TRUE(play("h2e2"));
    const std::string fen = screen->getBoardFen();
    Board* board = screen->getBoard();
    board->onGameOver(board->getBottomHand());
    app.advance(0.5f);
    ASSERT_NE(app.findByName(PlayScene::kGameOverPopUpName), nullptr);
    app.tap(app.findByName("boardBtn"));
    app.advance(1.0f);
    EXPECT_EQ(app.findByName(PlayScene::kGameOverPopUpName), nullptr);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->getChildByName(GameSaver::kMainLayerName),
              screen);
    EXPECT_EQ(screen->getBoardFen(), fen);

    open(MODE_TWO_PLAYER);
    board = screen->getBoard();
    board->onGameOver(board->getBottomHand());
    app.advance(0.5f);
    app.tap(app.findByName("homeBtn"));
    app.advance(1.0f);
    EXPECT_NE(app.findByText("Two Players"), nullptr);
}

} // namespace
} // namespace rl::test

namespace rl::test {
namespace {

// In a landscape window the board fills the height at the left and everything else of the
// screen stands in the panel beside it; nothing slides away.
TEST_F(GameSceneTest, LandscapePutsTheBoardAtFullHeightBesideItsPanel) {
    Director* director = Director::getInstance();
    // The portrait target comes back however the test ends.
    struct Restore {
        Director* director;
        Size frame;
        ~Restore() {
            director->setFrameSize(frame.width, frame.height);
            director->setDesignResolutionSize(1440, 2560, ResolutionPolicy::FIXED_WIDTH);
        }
    } restore{director, director->getFrameSize()};
    director->setFrameSize(1920, 1080);
    director->setDesignResolutionSize(1440, 2560, ResolutionPolicy::FIXED_HEIGHT);
    open(MODE_SINGLE_PLAYER);
    const Size visible = director->getVisibleSize();
    ASSERT_GT(visible.width, visible.height);
    const Rect board = screen->getBoard()->getSprite()->getBoundingBox();
    EXPECT_GT(board.size.height, 0.95f * visible.height);
    EXPECT_LE(board.getMaxY(), visible.height);
    EXPECT_GE(board.getMinY(), 0.0f);
    for (Node* node : screen->getControlList()) {
        const Rect box = node->getBoundingBox();
        EXPECT_GT(box.getMinX(), board.getMaxX()) << node->getName();
        EXPECT_LT(box.getMaxX(), visible.width) << node->getName();
    }
    const Vec2 undo = screen->getUndoButton()->getPosition();
    screen->hideOrShowControlButtons();
    app.advance(1.0f);
    EXPECT_EQ(screen->getUndoButton()->getPosition(), undo);
    // A piece still plays where it is drawn.
    ASSERT_TRUE(play("h2e2"));
}

} // namespace
} // namespace rl::test
