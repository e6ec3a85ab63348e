// The game screen against the computer: the real robot's worker hands its moves to the
// screen's queue, and the screen shows them paced on the main thread.
#include "GameSceneFixture.h"

#include "game/Board.h"

#include <chrono>

namespace rl::test {
namespace {

using GameSceneRobotTest = GameSceneTest;

TEST_F(GameSceneRobotTest, TheComputersFirstMoveShowsNoEarlierThan04Seconds) {
    model->setIsAIFirst(true);
    open(MODE_SINGLE_PLAYER);
    const uint64_t startFrame = Director::getInstance()->getTotalFrames();
    ASSERT_TRUE(framesUntilMoves(1));
    // The move is taken from the queue on a frame, then animates; it was handed over at
    // least 0.4 s of frame time after the screen started.
    const double elapsed =
        double(Director::getInstance()->getTotalFrames() - startFrame) * app.frameInterval();
    EXPECT_GE(elapsed, GameScene::kAIMovePacing);
    // The computer's completed move may be taken back (it then plays a first move again).
    EXPECT_TRUE(screen->getUndoButton()->isTouchEnabled());
}

TEST_F(GameSceneRobotTest, UndoIsOffUntilTheAnswerIsShown) {
    open(MODE_SINGLE_PLAYER);
    EXPECT_EQ(screen->getRightAvatar()->getNormalFile(), "computer_icon.png");
    ASSERT_TRUE(play("h2e2"));
    EXPECT_FALSE(screen->getUndoButton()->isTouchEnabled());
    // The human's pieces are refused while the computer thinks.
    EXPECT_FALSE(play("b0c2"));
    app.frames(10);
    EXPECT_FALSE(screen->getUndoButton()->isTouchEnabled());
    ASSERT_TRUE(framesUntilMoves(2));
    EXPECT_TRUE(screen->getUndoButton()->isTouchEnabled());
    EXPECT_TRUE(screen->getIsLeftThinking());

    // Undo takes back both plies; the human moves again.
    app.tap(screen->getUndoButton());
    app.frames(1);
    EXPECT_TRUE(screen->getBoard()->getMoveList().empty());
    EXPECT_FALSE(screen->getUndoButton()->isTouchEnabled());
    EXPECT_TRUE(play("b0c2"));
}

TEST_F(GameSceneRobotTest, ARestoredGameKeepsUndoOffUntilTheComputersAnswer) {
    model->setGameStr("07747"); // the human moved last: the computer answers
    open(MODE_SINGLE_PLAYER);
    EXPECT_EQ(screen->getBoard()->getMoveList().size(), 1u);
    app.frames(10);
    EXPECT_FALSE(screen->getUndoButton()->isTouchEnabled());
    // The replay never enabled it; the first completed move, the computer's answer, does.
    ASSERT_TRUE(framesUntilMoves(2));
    EXPECT_TRUE(screen->getUndoButton()->isTouchEnabled());
    ASSERT_TRUE(play("b0c2"));
    EXPECT_FALSE(screen->getUndoButton()->isTouchEnabled());
}

TEST_F(GameSceneRobotTest, LeavingTheScreenWhileTheComputerThinksIsSafe) {
    open(MODE_SINGLE_PLAYER);
    ASSERT_TRUE(play("h2e2"));
    // The screen goes while the worker may still search; it must not deliver afterwards.
    open(MODE_TWO_PLAYER);
    app.advance(1.0f);
    EXPECT_TRUE(screen->getBoard()->getMoveList().empty());
}

} // namespace
} // namespace rl::test
