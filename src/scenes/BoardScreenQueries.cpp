/*
 * Answers a screen's questions about its board. Callers name squares as the game does, while the
 * board's hands and suggestions use its own cells, so each function that takes or gives a square
 * converts it on the way.
 */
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

// Scripts name the game's squares (red's back rank row 0); the board turns them into its
// cells.
rl::Vec2 cellPoint(const Board& board, int col, int row) {
    const Cell cell = board.toBoardCell(Cell{col, row});
    // A point within the board's sprite; the sprite then turns it into a screen point, wherever
    // the board stands.
    const rl::Vec2 local =
        board.getBottomHand()->getBoardPosition(cell.col, cell.row, board.getBoardHeight());
    return board.getSprite()->convertToWorldSpace(local);
}

// `col` and `row` are written only when a piece is selected; on false they keep the caller's
// values.
bool selectedCell(const Board& board, int& col, int& row) {
    Hand* hand = board.getSelectedHand();
    Piece* piece = hand != nullptr ? hand->getSelectedPiece() : nullptr;
    if (piece == nullptr) {
        return false;
    }
    const Cell square = board.toGameCell(Cell{piece->getX(), piece->getY()});
    col = square.col;
    row = square.row;
    return true;
}

bool isCellOffered(const Board& board, int col, int row) {
    const CellList& cells = board.getCurrentSuggestions();
    return std::find(cells.begin(), cells.end(), board.toBoardCell(Cell{col, row})) != cells.end();
}

} // namespace boardscreen
