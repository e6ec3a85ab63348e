// The pointer on the board, through the real input path (dispatcher, piece button, hand,
// board): dragging a piece, dropping it, deselecting, the hover mark, and the marks of a
// check and of the move that ends a game.
#include "BoardHarness.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "game/Hand.h"
#include "game/Iccs.h"
#include "game/Piece.h"
#include "game/SoundNames.h"

namespace {

using BoardPointerTest = BoardHarness;

FenPosition fen(const char* text) {
    FenPosition position;
    std::string error;
    EXPECT_TRUE(parseFen(text, position, error)) << error;
    return position;
}

rl::EventDispatcher* input() {
    return rl::Director::getInstance()->getEventDispatcher();
}

// A cell's centre in design coordinates.
rl::Vec2 at(const Board& board, int col, int row) {
    return board.getSprite()->convertToWorldSpace(
        board.getBottomHand()->getBoardPosition(col, row, board.getBoardHeight()));
}

rl::Vec2 worldOf(const Piece* piece) {
    const rl::Node* button = piece->getButton();
    return button->getParent()->convertToWorldSpace(button->getPosition());
}

// Presses at `from`, drags in steps to `to` and lets go there.
void drag(rl::Vec2 from, rl::Vec2 to) {
    input()->dispatchTouchBegan(0, from);
    for (int step = 1; step <= 4; ++step) {
        input()->dispatchTouchMoved(0, from + (to - from) * (step / 4.0f));
    }
    input()->dispatchTouchEnded(0, to);
}

TEST_F(BoardPointerTest, ADraggedPieceFollowsThePointerAndPlaysOnATarget) {
    makeBoard(MODE_TWO_PLAYER);
    Piece* cannon = board->getPieceAdGrid(7, 2);
    const rl::Vec2 from = at(*board, 7, 2), to = at(*board, 4, 2);
    input()->dispatchTouchBegan(0, from);
    const rl::Vec2 halfway = from + (to - from) * 0.5f;
    input()->dispatchTouchMoved(0, halfway);
    // Picked up: selected, its targets shown, under the pointer and over everything else.
    EXPECT_EQ(board->getSelectedPiece(), cannon);
    EXPECT_FALSE(board->getCurrentSuggestions().empty());
    EXPECT_LT((worldOf(cannon) - halfway).length(), 1.0f);
    EXPECT_GT(cannon->getButton()->getLocalZOrder(), 99);
    input()->dispatchTouchEnded(0, to);
    frames(40);
    EXPECT_EQ(board->getMoveList().size(), 1u);
    EXPECT_EQ(board->getPieceAdGrid(4, 2), cannon);
    EXPECT_LT((worldOf(cannon) - to).length(), 1.0f);
    EXPECT_EQ(board->getSelectedPiece(), nullptr);
    EXPECT_FALSE(board->isRedToMove());
}

// Off its targets (an empty cell it cannot reach, a cell of its own side, outside the
// board) the piece goes back to its cell and stays selected; nothing is played.
TEST_F(BoardPointerTest, ADropOffATargetPutsThePieceBack) {
    makeBoard(MODE_TWO_PLAYER);
    Piece* cannon = board->getPieceAdGrid(7, 2);
    const rl::Vec2 home = at(*board, 7, 2);
    for (const rl::Vec2 drop : {at(*board, 4, 5), at(*board, 6, 3), rl::Vec2{-400, -400}}) {
        drag(home, drop);
        frames(2);
        EXPECT_TRUE(board->getMoveList().empty()) << drop.x << "," << drop.y;
        EXPECT_LT((worldOf(cannon) - home).length(), 1.0f);
        EXPECT_EQ(board->getSelectedPiece(), cannon);
        EXPECT_EQ(board->getPieceAdGrid(7, 2), cannon);
    }
    EXPECT_TRUE(board->isRedToMove());
}

// A press that moves less than a tap may is still a tap; a second tap on the selected
// piece deselects it, and so does a tap on a piece of the side not to move.
TEST_F(BoardPointerTest, TapsSelectAndDeselect) {
    makeBoard(MODE_TWO_PLAYER);
    Piece* cannon = board->getPieceAdGrid(7, 2);
    const rl::Vec2 home = at(*board, 7, 2);
    input()->dispatchTouchBegan(0, home);
    input()->dispatchTouchMoved(0, home + rl::Vec2{Piece::kDragStartDistance / 2, 0});
    input()->dispatchTouchEnded(0, home + rl::Vec2{Piece::kDragStartDistance / 2, 0});
    EXPECT_EQ(board->getSelectedPiece(), cannon);
    EXPECT_TRUE(board->getSelectMark()->isVisible());

    const rl::Vec2 elsewhere[] = {home, at(*board, 7, 7)};
    for (const rl::Vec2 tap : elsewhere) {
        if (board->getSelectedPiece() != cannon) {
            board->getBottomHand()->onPieceSelected(cannon);
        }
        ASSERT_EQ(board->getSelectedPiece(), cannon);
        input()->dispatchTouchBegan(0, tap);
        input()->dispatchTouchEnded(0, tap);
        EXPECT_EQ(board->getSelectedPiece(), nullptr) << tap.x << "," << tap.y;
        EXPECT_TRUE(board->getCurrentSuggestions().empty());
        EXPECT_FALSE(board->getSelectMark()->isVisible());
    }
}

// The selection and the last move's destination are told apart by their images.
TEST_F(BoardPointerTest, SelectionAndLastMoveLookDifferent) {
    makeBoard(MODE_TWO_PLAYER);
    ASSERT_TRUE(play("h2e2"));
    board->getTopHand()->onPieceSelected(board->getPieceAdGrid(7, 7));
    ASSERT_TRUE(board->getSelectMark()->isVisible());
    ASSERT_TRUE(board->getToMark()->isVisible());
    EXPECT_NE(board->getSelectMark()->getFileName(), board->getToMark()->getFileName());
}

TEST_F(BoardPointerTest, HoverMarksOnlyAMovablePieceUnderThePointer) {
    makeBoard(MODE_TWO_PLAYER);
    rl::Sprite* hover = board->getHoverMark();
    struct Case {
        int col, row;
        bool shown;
    };
    // A red cannon, a green cannon (not to move), an empty cell, off the board.
    for (const Case& c : {Case{7, 2, true}, Case{7, 7, false}, Case{4, 5, false},
                          Case{-3, -3, false}}) {
        board->hoverAt(c.col < 0 ? rl::Vec2{-500, -500} : at(*board, c.col, c.row));
        EXPECT_EQ(hover->isVisible(), c.shown) << c.col << "," << c.row;
        if (c.shown) {
            EXPECT_EQ(hover->getPosition(),
                      board->getPieceAdGrid(c.col, c.row)->getButton()->getPosition());
        }
    }
    // The selected piece needs no hover mark.
    board->getBottomHand()->onPieceSelected(board->getPieceAdGrid(7, 2));
    board->hoverAt(at(*board, 7, 2));
    EXPECT_FALSE(hover->isVisible());
}

// Green's general stays marked while red's chariot checks it, with the check's sound, and
// the mark goes when the general steps out of it.
TEST_F(BoardPointerTest, TheGeneralInCheckStaysMarkedUntilTheCheckEnds) {
    makeBoard(MODE_TWO_PLAYER, fen("4k4/9/R8/9/9/9/9/9/9/3K5 w"));
    EXPECT_FALSE(board->getCheckMark()->isVisible());
    rl::AudioEngine::getInstance()->clearPlayedEffects();
    ASSERT_TRUE(play("a7a9"));
    frames(60); // long after the burst of the check has faded
    ASSERT_TRUE(board->getCheckMark()->isVisible());
    EXPECT_EQ(board->getCheckMark()->getPosition(),
              board->getBottomHand()->getBoardPosition(4, 9, board->getBoardHeight()));
    const auto& played = rl::AudioEngine::getInstance()->getPlayedEffects();
    EXPECT_NE(std::find(played.begin(), played.end(), sounds::CHECK), played.end());
    ASSERT_TRUE(play("e9e8"));
    EXPECT_FALSE(board->getCheckMark()->isVisible());
}

// The move that ends the game is marked like any other.
TEST_F(BoardPointerTest, TheLastMoveOfAGameIsMarked) {
    makeBoard(MODE_TWO_PLAYER, fen("4k4/9/4P3R/9/9/9/9/9/9/3K5 w"));
    ASSERT_TRUE(play("i7f7"));
    ASSERT_EQ(screen.winMessage, "Red Win!");
    EXPECT_TRUE(board->getToMark()->isVisible());
    EXPECT_TRUE(board->getFromMark()->isVisible());
    EXPECT_EQ(board->getToMark()->getTag(), 10 * (5 + 1) + 7);
    EXPECT_EQ(board->getFromMark()->getTag(), 10 * (8 + 1) + 7);
}

} // namespace
