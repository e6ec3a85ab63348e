/*
 * Exercises one player's Hand on its own: its piece lists, taking a piece away and putting it
 * back, the rows it counts as its own, the run of checks and moves made without animation. No
 * frames are stepped, so what a test expects must have happened by the time the call returns.
 * Results are read from the hand and its pieces, or from a Recorder, which hears nothing until it
 * is set as the delegate.
 */
#include "game/Hand.h"
#include "game/HandDelegate.h"
#include "game/HandPosition.h"
#include "game/Piece.h"
#include "game/PieceType.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Records what a hand reports.
struct Recorder : HandDelegate {
    int losses = 0;
    // Stays 0 for an instant move, which reports its end but no start.
    int starts = 0;
    struct Move {
        int fromCol, fromRow, toCol, toRow;
        bool animated;
    };
    std::vector<Move> moves;

    void onHandWin(Hand*) override {}
    void onHandLoose(Hand*) override { ++losses; }
    void onPieceOfHandSelected(Hand*, Piece*) override {}
    void onPieceMoveToPos(Hand*, Piece*, int fc, int fr, int tc, int tr, bool animated) override {
        moves.push_back({fc, fr, tc, tr, animated});
    }
    void onPieceStartToMove() override { ++starts; }
};

std::unique_ptr<Hand> startHand(int position, int color) {
    auto hand = Hand::initWithInfo(position, color);
    hand->initBoardOnGameBegin();
    return hand;
}

} // namespace

TEST(Hand, StartLayoutLists) {
    auto top = startHand(HAND_TOP, COLOR_GREEN);
    EXPECT_EQ(top->getTotalPiece(), 16);
    // Six attackers and five soldiers make eleven of the sixteen, so at least five pieces are in
    // neither list.
    EXPECT_EQ(top->attackerList().size(), 6u);
    EXPECT_EQ(top->totList().size(), 5u);
    ASSERT_NE(top->getKing(), nullptr);
    EXPECT_EQ(top->getKing()->getUniqueType(), GREEN_TUONG);
    // Rows are counted from the bottom side for the top hand too, so its general stands on row 9
    // and its soldiers on 9 - 3 = 6.
    EXPECT_EQ(top->getKing()->getY(), 9);
    const Piece* first = top->getPieceAtIndex(0);
    EXPECT_EQ(first->getUniqueType(), GREEN_XE);
    EXPECT_EQ(first->getImage(), "xe_xanh_1.png");
    EXPECT_EQ(top->getPieceAtIndex(15)->getY(), 6); // last soldier, rank 3
    EXPECT_EQ(top->getPieceAtIndex(-1), nullptr);
    EXPECT_EQ(top->getPieceAtIndex(16), nullptr);
    for (const Piece* piece : top->pieceList()) {
        EXPECT_EQ(piece->getDelegate(), top.get());
    }
}

TEST(Hand, RemoveAndPutBack) {
    auto red = startHand(HAND_BOTTOM, COLOR_RED);
    auto green = startHand(HAND_TOP, COLOR_GREEN);
    Piece* stranger = green->getPieceAtIndex(0);
    // A piece of the other hand is ignored: neither the count nor the last removed piece changes.
    red->removePiece(stranger, false);
    EXPECT_EQ(red->getTotalPiece(), 16);
    EXPECT_EQ(red->getLastRemovedPiece(), nullptr);

    Piece* cannon = red->getPieceAtIndex(9);
    ASSERT_EQ(cannon->getType(), PIECE_PHAO);
    // With false the piece is remembered, so that undoRemovePiece can bring it back.
    red->removePiece(cannon, false);
    EXPECT_EQ(red->getTotalPiece(), 15);
    EXPECT_EQ(red->attackerList().size(), 5u);
    EXPECT_EQ(red->getLastRemovedPiece(), cannon);
    red->undoRemovePiece();
    EXPECT_EQ(red->getLastRemovedPiece(), nullptr);
    // The cannon returns at the end of both lists, not at its old index 9, so an index taken
    // before a removal may mean another piece after the undo.
    EXPECT_EQ(red->getPieceAtIndex(15), cannon);
    EXPECT_EQ(red->attackerList().back(), cannon);

    Piece* soldier = red->totList().front();
    // With true nothing is kept for an undo, and the last removed piece stays null.
    red->onPieceGetCaught(soldier, true);
    EXPECT_EQ(red->getTotalPiece(), 15);
    EXPECT_EQ(red->totList().size(), 4u);
    EXPECT_EQ(red->getLastRemovedPiece(), nullptr);
    red->removeAllPiece();
    EXPECT_EQ(red->getTotalPiece(), 0);
    EXPECT_TRUE(red->attackerList().empty());
}

TEST(Hand, House) {
    auto bottom = Hand::initWithInfo(HAND_BOTTOM, COLOR_RED);
    auto top = Hand::initWithInfo(HAND_TOP, COLOR_GREEN);
    // 7 is neither of the two positions, and such a hand owns no row. The house is half the board:
    // rows 0 to 4 for the bottom hand, 5 to 9 for the top one.
    auto other = Hand::initWithInfo(7, COLOR_RED);
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(bottom->isPosInHouse(row), row <= 4) << row;
        EXPECT_EQ(top->isPosInHouse(row), row >= 5) << row;
        EXPECT_FALSE(other->isPosInHouse(row)) << row;
    }
}

TEST(Hand, FifteenthConsecutiveCheckLoses) {
    auto hand = Hand::initWithInfo(HAND_BOTTOM, COLOR_RED);
    Recorder recorder;
    hand->setDelegate(&recorder);
    for (int i = 0; i < 14; ++i) {
        hand->handAttack(true);
    }
    // One move without check sets the count back to 0. The 14 checks before it and the 14 after
    // make 28 without a loss, so it is the unbroken run that counts.
    hand->handAttack(false);
    EXPECT_EQ(hand->getAttack(), 0);
    for (int i = 0; i < 14; ++i) {
        hand->handAttack(true);
    }
    EXPECT_EQ(recorder.losses, 0);
    hand->handAttack(true);
    EXPECT_EQ(hand->getAttack(), 15);
    EXPECT_EQ(recorder.losses, 1);
}

TEST(Hand, InstantMoveReportsAtOnce) {
    auto hand = startHand(HAND_BOTTOM, COLOR_RED);
    Recorder recorder;
    Piece* horse = hand->getPieceAtIndex(1);
    hand->movePieceToPos(2, 2, horse, true); // no delegate: only the cells change
    EXPECT_EQ(horse->getX(), 2);
    EXPECT_EQ(horse->getLastX(), 1);
    hand->setDelegate(&recorder);
    hand->movePieceToPos(3, 4, horse, true);
    ASSERT_EQ(recorder.moves.size(), 1u);
    EXPECT_EQ(recorder.moves[0].fromCol, 2);
    EXPECT_EQ(recorder.moves[0].toRow, 4);
    EXPECT_FALSE(recorder.moves[0].animated);
    EXPECT_EQ(recorder.starts, 0);
    // Goes back a single move, from column 3, row 4 to column 2, row 2, not to the opening cell.
    horse->undoMove();
    EXPECT_EQ(horse->getX(), 2);
    EXPECT_EQ(horse->getY(), 2);
}
