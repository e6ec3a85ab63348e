#include "scenes/BoardScreenQueries.h"

#include "game/Board.h"
#include "game/Fen.h"
#include "game/Hand.h"
#include "game/Piece.h"
#include "game/PieceType.h"

#include <algorithm>

namespace boardscreen {

std::string boardFen(const Board& board) {
    return board.getGame().fen();
}

rl::Vec2 cellPoint(const Board& board, int col, int row) {
    const rl::Vec2 local =
        board.getBottomHand()->getBoardPosition(col, row, board.getBoardHeight());
    return board.getSprite()->convertToWorldSpace(local);
}

bool selectedCell(const Board& board, int& col, int& row) {
    Hand* hand = board.getSelectedHand();
    Piece* piece = hand != nullptr ? hand->getSelectedPiece() : nullptr;
    if (piece == nullptr) {
        return false;
    }
    col = piece->getX();
    row = piece->getY();
    return true;
}

bool isCellOffered(const Board& board, int col, int row) {
    const CellList& cells = board.getCurrentSuggestions();
    return std::find(cells.begin(), cells.end(), Cell{col, row}) != cells.end();
}

} // namespace boardscreen
