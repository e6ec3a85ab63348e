/*
 * Shows a suggested move with the two marks that replay puts on the last move, and gives them hint
 * names after placing them.
 */
#include "game/Board.h"
#include "game/Hand.h"

void Board::showHint(const Move& hinted) {
    if (fromMark == nullptr || toMark == nullptr || bottomHand == nullptr ||
        !isOnBoard(hinted.from.col, hinted.from.row) || !isOnBoard(hinted.to.col, hinted.to.row)) {
        return;
    }
    // The marks are placed by board cells, so the hint is converted first.
    const Move move = toBoardMove(hinted);
    const float height = getBoardHeight();
    placeMark(fromMark, bottomHand->getBoardPosition(move.from.col, move.from.row, height),
              move.from.col, move.from.row);
    placeMark(toMark, bottomHand->getBoardPosition(move.to.col, move.to.row, height), move.to.col,
              move.to.row);
    fromMark->setName(kHintFromName);
    toMark->setName(kHintToName);
}
