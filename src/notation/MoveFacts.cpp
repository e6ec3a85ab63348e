/*
 * Turns a board move into the relative terms the written notations use. describeMove reads the
 * position as it stands before the move; namingOf then works from those facts alone, without the
 * board.
 */
#include "notation/MoveFacts.h"

#include "game/BoardGrid.h"
#include "game/PieceType.h"

#include <cstdlib>

namespace notation {

// Red counts files from the high columns and black from the low ones: on nine columns, column 7 is
// file 2 for red and file 8 for black.
int fileOf(int col, bool red) {
    return red ? BOARD_COLS - col : col + 1;
}

int colOfFile(int file, bool red) {
    return red ? BOARD_COLS - file : file - 1;
}

MoveFacts describeMove(const FenPosition& position, Move move) {
    MoveFacts facts;
    const int piece = position.cells[move.from.row][move.from.col];
    facts.kind = typeOfUnique(piece);
    facts.red = colorOfUnique(piece) == COLOR_RED;
    facts.file = fileOf(move.from.col, facts.red);

    // Front to back: red's front is up the board (higher rows), black's down.
    facts.count = 0;
    for (int step = 0; step < BOARD_ROWS; ++step) {
        const int row = facts.red ? BOARD_ROWS - 1 - step : step;
        if (position.cells[row][move.from.col] != piece) {
            continue;
        }
        // count still holds the number of like pieces met in front, so it is the index: with red
        // soldiers on rows 6 and 5, the one on row 5 gets index 1.
        if (row == move.from.row) {
            facts.index = facts.count;
        }
        ++facts.count;
    }
    if (facts.kind == PIECE_TOT) {
        for (int col = 0; col < BOARD_COLS; ++col) {
            int soldiers = 0;
            for (int row = 0; row < BOARD_ROWS; ++row) {
                soldiers += position.cells[row][col] == piece ? 1 : 0;
            }
            facts.crowdedFiles += soldiers >= 2 ? 1 : 0;
        }
    }

    const int rise = move.to.row - move.from.row;
    if (rise == 0) {
        facts.direction = Direction::Traverse;
    } else {
        facts.direction = (rise > 0) == facts.red ? Direction::Advance : Direction::Retreat;
    }
    const bool alongFile = move.to.col == move.from.col;
    facts.target = alongFile ? std::abs(rise) : fileOf(move.to.col, facts.red);
    return facts;
}

Naming namingOf(const MoveFacts& facts) {
    if (facts.count < 2 || facts.kind == PIECE_XI || facts.kind == PIECE_BO ||
        facts.kind == PIECE_TUONG) {
        return Naming::File;
    }
    // The moving piece's own file is one of the crowded ones here, because count is already at
    // least 2.
    if (facts.kind == PIECE_TOT && facts.crowdedFiles >= 2) {
        return Naming::TandemAndFile;
    }
    return Naming::Tandem;
}

} // namespace notation
