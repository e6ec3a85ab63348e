// The move rules of the board: every rule question is answered by the game's rules core on
// the position as it stands. Questions come in board cells and go to the core in the game's
// squares; the cells it answers come back as board cells.
#include "game/Board.h"

#include "game/Hand.h"
#include "game/HandPosition.h"
#include "game/Piece.h"
#include "game/PieceType.h"
#include "log/Log.h"

int Board::getPieceTypeAtGrid(int col, int row) const {
    return game.at(toGameCell(Cell{col, row}));
}

// Arguments are column first but the grid is row first: (4, 0) reads pieceGrid[0][4]. The cell
// must be on the board; an empty one gives null.
Piece* Board::getPieceAdGrid(int col, int row) const {
    XQLOG("get piece at gr: %d, %d", col, row);
    return pieceGrid[row][col];
}

Rules Board::makeRules() const {
    return game.rules();
}

CellList Board::getPieceAvailableMoves(Hand*, Piece* piece) {
    CellBuffer buffer;
    currentRules().destinations(toGameCell(Cell{piece->getX(), piece->getY()}), buffer);
    CellList cells;
    cells.reserve(buffer.size());
    for (const Cell& square : buffer) {
        cells.push_back(toBoardCell(square));
    }
    return cells;
}

bool Board::isEnemyKingAttacked(Hand*, Piece* piece) {
    return currentRules().attacksGeneral(toGameCell(Cell{piece->getX(), piece->getY()}));
}

// The hand is the side whose general is threatened, not the attacker; refreshCheckMark passes the
// side to move.
bool Board::isPlayerKingAttacked(Hand* hand) {
    return currentRules().isGeneralAttacked(hand->getPieceColor());
}

// Filters rather than sorts: the legal moves keep the order they came in.
CellList Board::sortAvailableMoves(Hand*, Piece* piece, const CellList& moves) {
    Rules& current = currentRules();
    const Cell from = toGameCell(Cell{piece->getX(), piece->getY()});
    CellList legal;
    legal.reserve(moves.size());
    for (const Cell& cell : moves) {
        if (current.isLegalMove(from, toGameCell(cell))) {
            legal.push_back(cell);
        }
    }
    return legal;
}

// Rebuilds legalMoves for this hand alone, so isMovable then refuses the other side's pieces. A
// piece without moves still gets an entry, with an empty list; a false result therefore does not
// by itself empty the map, which resign and agreeDraw take as a finished game.
bool Board::checkCanMove(Hand* hand) {
    legalMoves.clear();
    Rules& current = currentRules();
    bool any = false;
    CellBuffer buffer;
    for (Piece* piece : hand->pieceList()) {
        current.legalDestinations(toGameCell(Cell{piece->getX(), piece->getY()}), buffer);
        CellList& legal = legalMoves.add(piece);
        legal.clear();
        for (const Cell& square : buffer) {
            legal.push_back(toBoardCell(square));
        }
        any = any || !buffer.empty();
    }
    return any;
}

// Call it once both the game and the piece's own coordinates hold the move, as the check is judged
// from the piece's new cell.
bool Board::checkAttackedAfterPieceMoved(Hand* hand, Piece* piece) {
    Rules& current = currentRules();
    if (!current.givesCheck(hand->getPieceColor(),
                            toGameCell(Cell{piece->getX(), piece->getY()}))) {
        return false;
    }
    const Cell general =
        toBoardCell(current.generalCell(getOtherHand(hand)->getPieceColor()));
    XQLOG("get piece at gr: %d, %d", general.col, general.row);
    return true;
}
