/*
 * Judges whether positions are quiet, turns setup moves into digits and back, and replays a move
 * list on a grid. A replay parses the whole text first, then applies one move at a time and puts
 * the resulting grid through the quiet test. That test asks the rules core about each general it
 * finds and then looks at the cells around it for the extra margin.
 */
#include "SetupBoard.h"

#include "game/PieceType.h"
#include "game/Rules.h"

namespace contentdb {

namespace {

bool onBoard(int row, int col) {
    return row >= 0 && row <= 9 && col >= 0 && col <= 8;
}

int at(const Cells& cells, int row, int col) {
    return onBoard(row, col) ? cells[row][col] : EMPTY_GRID;
}

bool isPiece(const Cells& cells, int row, int col, int type, bool red) {
    return onBoard(row, col) &&
           cells[row][col] == uniqueTypeOf(type, red ? COLOR_RED : COLOR_GREEN);
}

// The safety margin around a general beyond the rules: the other general on its row with
// nothing between, a soldier beside it on either bank, an advisor next to it diagonally,
// an elephant two cells away diagonally with an empty eye.
bool isCrowded(const Cells& cells, int row, int col, bool byRed) {
    // byRed is the colour of the threatening pieces, so the opposite of the general's own.
    // Neighbouring cells may lie off the board; isPiece answers false for those.
    for (const int d : {-1, 1}) {
        for (int c = col + d; onBoard(row, c); c += d) {
            if (cells[row][c] != EMPTY_GRID) {
                if (isPiece(cells, row, c, PIECE_TUONG, byRed)) {
                    return true;
                }
                // The first piece met blocks the row, so whatever stands behind it does not count.
                break;
            }
        }
        if (isPiece(cells, row, col + d, PIECE_TOT, byRed)) {
            return true;
        }
    }
    for (const int dr : {-1, 1}) {
        for (const int dc : {-1, 1}) {
            if (isPiece(cells, row + dr, col + dc, PIECE_XI, byRed)) {
                return true;
            }
            // The eye is the cell halfway: for a general at row 0, column 4 and an elephant at row
            // 2, column 6 it is row 1, column 5. A piece there blocks the elephant.
            if (isPiece(cells, row + 2 * dr, col + 2 * dc, PIECE_BO, byRed) &&
                at(cells, row + dr, col + dc) == EMPTY_GRID) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// The rules core decides check and facing generals; the margin keeps setups quiet under
// any looser reading of the rules as well.
bool isQuiet(const Cells& cells) {
    const Rules rules(cells);
    int generals = 0;
    for (int row = 0; row <= 9; ++row) {
        for (int col = 0; col <= 8; ++col) {
            const int cell = cells[row][col];
            if (cell == RED_TUONG || cell == GREEN_TUONG) {
                ++generals;
                if (rules.isGeneralAttacked(colorOfUnique(cell)) ||
                    isCrowded(cells, row, col, cell == GREEN_TUONG)) {
                    return false;
                }
            }
        }
    }
    // The loop rejects only on generals it finds, so a board lacking one is refused here.
    return generals == 2;
}

// A move from row 0, column 1 to row 2, column 2 becomes "1927", since rows are written as 9 - 0
// and 9 - 2.
std::string toMoveList(const std::vector<SetupMove>& moves) {
    std::string text;
    for (const SetupMove& m : moves) {
        text += static_cast<char>('0' + m.fromCol);
        text += static_cast<char>('0' + 9 - m.fromRow);
        text += static_cast<char>('0' + m.toCol);
        text += static_cast<char>('0' + 9 - m.toRow);
    }
    return text;
}

// Appends to `moves` without clearing it, and moves read before a bad digit stay in it. Empty text
// is a valid list of no moves.
bool parseMoveList(std::string_view text, std::vector<SetupMove>& moves) {
    if (text.size() % 4 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int d[4];
        for (int k = 0; k < 4; ++k) {
            d[k] = text[i + k] - '0';
            // Digits 0 and 2 of a move are columns (0 to 8), digits 1 and 3 rows (0 to 9).
            // Characters below '0' come out negative.
            if (d[k] < 0 || d[k] > (k % 2 == 0 ? 8 : 9)) {
                return false;
            }
        }
        moves.push_back({9 - d[1], d[0], 9 - d[3], d[2]});
    }
    return true;
}

bool replaySetup(Cells& cells, std::string_view text, std::string& error) {
    std::vector<SetupMove> moves;
    if (!parseMoveList(text, moves)) {
        error = "not a list of four-digit moves";
        return false;
    }
    // Red moves at the even indices, so an even count puts a green move last.
    if (moves.size() % 2 != 0) {
        error = "does not end with a green move";
        return false;
    }
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const SetupMove& m = moves[i];
        const bool red = i % 2 == 0;
        const int piece = cells[m.fromRow][m.fromCol];
        const int target = cells[m.toRow][m.toCol];
        const std::string where = "move " + std::to_string(i + 1) + ": ";
        if (piece == EMPTY_GRID || (colorOfUnique(piece) == COLOR_RED) != red) {
            error = where + "does not move a " + (red ? "red" : "green") + " piece";
            return false;
        }
        // This also refuses a move onto its own cell, where clearing the from cell below would
        // erase the piece.
        if (target != EMPTY_GRID && colorOfUnique(target) == colorOfUnique(piece)) {
            error = where + "lands on a piece of its own colour";
            return false;
        }
        cells[m.toRow][m.toCol] = piece;
        cells[m.fromRow][m.fromCol] = EMPTY_GRID;
        // Tested after the move is made, so on failure `cells` already holds the offending move.
        if (!isQuiet(cells)) {
            error = where + "leaves a general attacked or the generals facing";
            return false;
        }
    }
    return true;
}

Cells startCells() {
    FenPosition start;
    std::string error;
    parseFen(START_FEN, start, error);
    return start.cells;
}

} // namespace contentdb
