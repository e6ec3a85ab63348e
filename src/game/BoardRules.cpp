// The move rules of the board. The rule questions are answered by the rules core (Rules)
// loaded from the rules grid as it stands; the cell tests below read the grids directly.
// No caches: every answer comes from the grids as they stand.
#include "game/Board.h"

#include "game/Hand.h"
#include "game/HandPosition.h"
#include "game/Piece.h"
#include "game/PieceType.h"
#include "log/Log.h"

namespace {

constexpr int sign(int v) {
    return (v > 0) - (v < 0);
}

} // namespace

int Board::getPieceTypeAtGrid(int col, int row) const {
    return typeGrid[row][col];
}

Piece* Board::getPieceAdGrid(int col, int row) const {
    XQLOG("get piece at gr: %d, %d", col, row);
    return pieceGrid[row][col];
}

bool Board::isCatchEnemyAtPos(int col, int row, const Piece* piece) const {
    if (!isOnBoard(col, row)) {
        return false;
    }
    const Piece* there = pieceGrid[row][col];
    return there != nullptr && there->getColor() != piece->getColor();
}

bool Board::isGridAvailable(int col, int row, const Piece* piece) const {
    if (piece->getType() == PIECE_PHAO) {
        return isPhaoGridAvailable(col, row, piece);
    }
    if (!isOnBoard(col, row)) {
        return false;
    }
    const Piece* there = pieceGrid[row][col];
    return there == nullptr || there->getColor() != piece->getColor();
}

bool Board::isPhaoGridAvailable(int col, int row, const Piece* cannon) const {
    if (!isOnBoard(col, row)) {
        return false;
    }
    if (typeGrid[row][col] == EMPTY_GRID) {
        return true;
    }
    return isPhaoCatchOtherPiece(col, row, cannon);
}

bool Board::isPhaoCatchOtherPiece(int col, int row, const Piece* cannon) const {
    if (!isCatchEnemyAtPos(col, row, cannon)) {
        return false;
    }
    const int cc = cannon->getX();
    const int cr = cannon->getY();
    if (cc != col && cr != row) {
        return false;
    }
    const int dc = sign(col - cc);
    const int dr = dc != 0 ? 0 : sign(row - cr);
    int between = 0;
    for (int c = cc + dc, r = cr + dr; c != col || r != row; c += dc, r += dr) {
        if (typeGrid[r][c] != EMPTY_GRID) {
            ++between;
        }
    }
    // An adjacent target has nothing between it and the cannon, so it fails here too.
    return between == 1;
}

bool Board::isEnemyKingAtGrid(int col, int row, const Piece* piece, Hand*) const {
    const int cell = typeGrid[row][col];
    if (cell != RED_TUONG && cell != GREEN_TUONG) {
        return false;
    }
    XQLOG("get piece at gr: %d, %d", col, row);
    return colorOfUnique(cell) != piece->getColor();
}

Cell Board::generalCellOf(const Hand* hand) {
    const Piece* king = hand != nullptr ? hand->getKing() : nullptr;
    return king != nullptr ? Cell{king->getX(), king->getY()} : Cell{-1, -1};
}

// The generals' cells come from the hands (red is the bottom side), not from the grid: a
// general set aside by a trial capture keeps its cell, as its piece does.
Rules Board::makeRules() const {
    Rules current;
    loadRules(current);
    return current;
}

void Board::loadRules(Rules& target) const {
    target.setGrid(typeGrid, generalCellOf(bottomHand.get()), generalCellOf(topHand.get()));
}

Rules& Board::currentRules() {
    loadRules(rules);
    return rules;
}

CellList Board::getPieceAvailableMoves(Hand*, Piece* piece) {
    CellBuffer buffer;
    currentRules().destinations(Cell{piece->getX(), piece->getY()}, buffer);
    return CellList(buffer.begin(), buffer.end());
}

bool Board::isEnemyKingAttacked(Hand* hand, Piece* piece) {
    CellBuffer buffer;
    currentRules().destinations(Cell{piece->getX(), piece->getY()}, buffer);
    for (const Cell& cell : buffer) {
        if (isEnemyKingAtGrid(cell.col, cell.row, piece, hand)) {
            return true;
        }
    }
    return false;
}

bool Board::isPlayerKingAttacked(Hand* hand) {
    return currentRules().isGeneralAttacked(hand->getPieceColor());
}

bool Board::checkPlayerKingBeforeMove(Hand* hand, Piece* piece, int col, int row) {
    hand->movePieceToPos(col, row, piece, true);
    return isPlayerKingAttacked(hand);
}

void Board::revertGameState(Hand*, Piece* piece) {
    typeGrid = savedTypeGrid;
    pieceGrid = savedPieceGrid;
    bottomHand->undoRemovePiece();
    topHand->undoRemovePiece();
    piece->undoMove();
}

CellList Board::sortAvailableMoves(Hand*, Piece* piece, const CellList& moves) {
    Rules& current = currentRules();
    const Cell from{piece->getX(), piece->getY()};
    CellList legal;
    legal.reserve(moves.size());
    for (const Cell& cell : moves) {
        if (current.isLegalMove(from, cell)) {
            legal.push_back(cell);
        }
    }
    return legal;
}

bool Board::checkCanMove(Hand* hand) {
    legalMoves.clear();
    Rules& current = currentRules();
    bool any = false;
    CellBuffer buffer;
    for (Piece* piece : hand->pieceList()) {
        current.legalDestinations(Cell{piece->getX(), piece->getY()}, buffer);
        CellList& legal = legalMoves.add(piece);
        legal.assign(buffer.begin(), buffer.end());
        any = any || !buffer.empty();
    }
    return any;
}

bool Board::checkAttackedAfterPieceMoved(Hand* hand, Piece* piece) {
    Rules& current = currentRules();
    if (!current.givesCheck(hand->getPieceColor(), Cell{piece->getX(), piece->getY()})) {
        return false;
    }
    const Cell general = current.generalCell(getOtherHand(hand)->getPieceColor());
    XQLOG("get piece at gr: %d, %d", general.col, general.row);
    return true;
}
