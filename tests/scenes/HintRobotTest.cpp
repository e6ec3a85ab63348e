// The hint on the game screen with the real analyst: the button and the H key show a legal
// move of the player's side with the last-move marks and count it; nothing is searched while
// the computer is to move, and a move made meanwhile drops the search.
#include "GameSceneFixture.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventKeyboard.h"
#include "game/Board.h"
#include "game/Hand.h"
#include "game/PieceType.h"

#include <chrono>

namespace rl::test {
namespace {

using HintRobotTest = GameSceneTest;

// Runs frames until a hint has been shown, with up to ten seconds of wall time.
bool framesUntilHint(HeadlessApp& app, GameScene* screen, int hints) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (screen->getHintsUsed() < hints) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        app.frames(1);
    }
    return true;
}

// The move the marks show, as a move on the board grid.
Move markedMove(const Board& board) {
    const auto cellOf = [](const Sprite* mark) {
        return Cell{mark->getTag() / 10 - 1, mark->getTag() % 10};
    };
    // The marks stand on board cells; the game counts its own squares.
    return board.toGameMove(Move{cellOf(board.getFromMark()), cellOf(board.getToMark())});
}

void pressKey(EventKeyboard::KeyCode key) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKeyPressed(key);
    dispatcher->dispatchKeyReleased(key);
}

TEST_F(HintRobotTest, TheButtonAndTheHKeyShowALegalMoveOfThePlayerAndCountIt) {
    for (GAME_MODE mode : {MODE_SINGLE_PLAYER, MODE_TWO_PLAYER}) {
        open(mode);
        app.frames(2);
        Board& board = *screen->getBoard();
        ASSERT_NE(screen->getHintButton(), nullptr);
        EXPECT_FALSE(board.getFromMark()->isVisible());
        app.tap(screen->getHintButton());
        ASSERT_TRUE(framesUntilHint(app, screen, 1)) << mode;
        EXPECT_TRUE(board.getFromMark()->isVisible());
        EXPECT_TRUE(board.getToMark()->isVisible());
        EXPECT_EQ(board.getFromMark()->getName(), Board::kHintFromName);
        EXPECT_EQ(board.getToMark()->getName(), Board::kHintToName);
        Game game = board.getGame();
        const Move hinted = markedMove(board);
        EXPECT_TRUE(game.isLegal(hinted)) << mode;
        // The hinted piece is the player's: red, at the bottom.
        EXPECT_LE(hinted.from.row, 4) << mode;

        // After a move, the H key asks again, now for black in a two-player game; the
        // move's own marks are no hint.
        ASSERT_TRUE(play("h2e2"));
        EXPECT_TRUE(board.getFromMark()->getName().empty());
        if (mode == MODE_SINGLE_PLAYER) {
            ASSERT_TRUE(framesUntilMoves(2));
        }
        pressKey(EventKeyboard::KeyCode::KEY_H);
        ASSERT_TRUE(framesUntilHint(app, screen, 2)) << mode;
        Game after = board.getGame();
        EXPECT_TRUE(after.isLegal(markedMove(board))) << mode;
        EXPECT_EQ(board.getMoveList().size(), 2u - (mode == MODE_TWO_PLAYER ? 1u : 0u));
    }
}

TEST_F(HintRobotTest, NoHintWhileTheComputerIsToMoveAndAMoveDropsTheSearch) {
    open(MODE_SINGLE_PLAYER);
    app.frames(2);
    ASSERT_TRUE(play("h2e2"));
    app.tap(screen->getHintButton());
    app.frames(1);
    ASSERT_TRUE(framesUntilMoves(2));
    app.advance(1.5f);
    EXPECT_EQ(screen->getHintsUsed(), 0);

    // A hint asked and then overtaken by the player's own move is never shown.
    app.tap(screen->getHintButton());
    ASSERT_TRUE(play("b0c2"));
    ASSERT_TRUE(framesUntilMoves(4));
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < until) {
        app.frames(1);
    }
    EXPECT_EQ(screen->getHintsUsed(), 0);
}

} // namespace
} // namespace rl::test

namespace rl::test {
namespace {

// The computer moved first: the hint is a move of the player's side, not the computer's.
TEST_F(HintRobotTest, AfterTheComputersFirstMoveTheHintIsThePlayersMove) {
    model->setIsAIFirst(true);
    open(MODE_SINGLE_PLAYER);
    ASSERT_TRUE(framesUntilMoves(1));
    app.tap(screen->getHintButton());
    ASSERT_TRUE(framesUntilHint(app, screen, 1));
    Board& board = *screen->getBoard();
    Game game = board.getGame();
    const Move hinted = markedMove(board);
    EXPECT_TRUE(game.isLegal(hinted));
    ASSERT_NE(board.getAiHand(), nullptr);
    EXPECT_NE(colorOfUnique(game.at(hinted.from)), board.getAiHand()->getPieceColor());
    // The player's pieces stand at the bottom: the mark is on a lower row of the board.
    EXPECT_LE(board.getFromMark()->getTag() % 10, 4);
}

} // namespace
} // namespace rl::test
