// What a finished real move sets off, and the hand's other reports. This is the small
// core the rules need (check, the consecutive-check count, the other side's turn); the
// game screens' turn flow grows here.
#include "game/Board.h"

#include "game/Hand.h"
#include "game/Piece.h"
#include "log/Log.h"

void Board::onHandWin(Hand*) {}

void Board::onHandLoose(Hand*) {}

void Board::onPieceOfHandSelected(Hand*, Piece* piece) {
    XQLOG("Enter: %s", __PRETTY_FUNCTION__);
    if (legalMoves.find(piece) == legalMoves.end()) {
        XQLOG("it's not your turn...");
    }
}

void Board::onPieceStartToMove() {}

void Board::completeMove(Hand* hand, Piece* piece, int, int, int, int, bool) {
    Hand* other = getOtherHand(hand);
    const bool check = checkAttackedAfterPieceMoved(hand, piece);
    if (check) {
        XQLOG("!!!!!! King attack");
        other->addKingAttackedFx();
    } else {
        XQLOG("!!!!!! Not King attack");
    }
    hand->handAttack(check);
    if (hand->getAttack() > 14) {
        return; // the hand has lost
    }
    if (!checkCanMove(other)) {
        XQLOG("other can NOT move...");
        return;
    }
    XQLOG("other can move...");
}
