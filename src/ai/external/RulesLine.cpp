/*
 * Replays a game on the rules core and tells whether a move is legal for the side to move. play()
 * goes through isLegal() and only then changes the board and the turn, so a refused move leaves
 * both as they were.
 */
#include "ai/external/RulesLine.h"

#include "game/BoardGrid.h"
#include "game/PieceType.h"

namespace external {

namespace {

TypeGrid gridOf(const FenPosition& position) {
    TypeGrid grid;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int col = 0; col < BOARD_COLS; ++col) {
            grid[row][col] = position.cells[row][col];
        }
    }
    return grid;
}

} // namespace

RulesLine::RulesLine(const FenPosition& start)
    : rules_(gridOf(start)), redToMove_(start.redToMove) {}

bool RulesLine::isLegal(const Move& move) {
    // The bounds are checked first because the board is read at the move's start square next.
    if (move.isNone() || !isOnBoard(move.from.col, move.from.row) ||
        !isOnBoard(move.to.col, move.to.row)) {
        return false;
    }
    const int piece = rules_.at(move.from.col, move.from.row);
    const int side = redToMove_ ? COLOR_RED : COLOR_GREEN;
    // The destinations below are asked for by square alone, so whose turn it is has to be checked
    // here.
    if (piece == EMPTY_GRID || colorOfUnique(piece) != side) {
        return false;
    }
    CellBuffer targets;
    rules_.legalDestinations(move.from, targets);
    for (const Cell& cell : targets) {
        if (cell == move.to) {
            return true;
        }
    }
    return false;
}

bool RulesLine::play(const Move& move) {
    if (!isLegal(move)) {
        return false;
    }
    rules_.makeMove(Rules::squareOf(move.from.col, move.from.row),
                    Rules::squareOf(move.to.col, move.to.row));
    redToMove_ = !redToMove_;
    return true;
}

bool RulesLine::hasLegalMove() {
    return rules_.hasLegalMove(redToMove_ ? COLOR_RED : COLOR_GREEN);
}

} // namespace external
