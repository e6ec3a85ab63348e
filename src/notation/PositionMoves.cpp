/*
 * Connects FEN positions with the rules core: it lists or checks moves for the side to move, plays
 * one, and judges whether a game may start from a position. Each query builds a fresh Rules from
 * the position's cells, so nothing carries over between calls.
 */
#include "notation/PositionMoves.h"

#include "game/PieceType.h"
#include "game/Rules.h"

#include <algorithm>

namespace notation {

namespace {

int colorToMove(const FenPosition& position) {
    return position.redToMove ? COLOR_RED : COLOR_GREEN;
}

bool insidePalace(int color, Cell cell) {
    // Red's palace is rows 0 to 2 and black's starts at row 7, both in columns 3 to 5.
    const bool rowOk = color == COLOR_RED ? cell.row <= 2 : cell.row >= 7;
    return rowOk && cell.col >= 3 && cell.col <= 5;
}

} // namespace

std::vector<Move> legalMoves(const FenPosition& position) {
    Rules rules(position.cells);
    std::vector<Move> moves;
    rules.forEachLegalMove(colorToMove(position), [&](Rules::Square from, Rules::Square to) {
        moves.push_back(Move{Rules::cellOf(from), Rules::cellOf(to)});
    });
    return moves;
}

bool isLegal(const FenPosition& position, Move move) {
    // Must come first, since the coordinates index the cell array below.
    if (!isOnBoard(move.from.col, move.from.row) || !isOnBoard(move.to.col, move.to.row)) {
        return false;
    }
    const int piece = position.cells[move.from.row][move.from.col];
    // The empty test comes first so that a colour is asked only of a real piece.
    if (piece == EMPTY_GRID || colorOfUnique(piece) != colorToMove(position)) {
        return false;
    }
    // The piece's own reach first, then the one trial of its general's safety.
    Rules rules(position.cells);
    CellBuffer reach;
    rules.destinations(move.from, reach);
    return std::find(reach.begin(), reach.end(), move.to) != reach.end() &&
           rules.isLegalMove(move.from, move.to);
}

void play(FenPosition& position, Move move) {
    // A reference into the board: the piece is copied to its target before this cell is emptied. A
    // capture is simply the overwriting of the target cell, and the captured piece is not kept for
    // undoing.
    int& from = position.cells[move.from.row][move.from.col];
    position.cells[move.to.row][move.to.col] = from;
    from = EMPTY_GRID;
    position.redToMove = !position.redToMove;
}

bool checkStartPosition(const FenPosition& position, std::string& error) {
    // Both arrays are indexed by colour, which needs black to be 0 and red to be 1.
    static constexpr const char* SIDE[2] = {"black", "red"};
    int generals[2] = {0, 0};
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int col = 0; col < BOARD_COLS; ++col) {
            const int piece = position.cells[row][col];
            if (piece == EMPTY_GRID || typeOfUnique(piece) != PIECE_TUONG) {
                continue;
            }
            const int color = colorOfUnique(piece);
            ++generals[color];
            // Checked while scanning, so a misplaced general is reported before the count of
            // either side is looked at.
            if (!insidePalace(color, Cell{col, row})) {
                error = std::string(SIDE[color]) + " general outside its palace";
                return false;
            }
        }
    }
    for (int color : {COLOR_RED, COLOR_GREEN}) {
        if (generals[color] != 1) {
            error = std::string(SIDE[color]) + " has no general";
            return false;
        }
    }
    // The attack test runs last, once each side is known to have exactly one general.
    Rules rules(position.cells);
    const int waiting = position.redToMove ? COLOR_GREEN : COLOR_RED;
    if (rules.isGeneralAttacked(waiting)) {
        error = std::string(SIDE[waiting]) + " is in check but not to move";
        return false;
    }
    return true;
}

} // namespace notation
