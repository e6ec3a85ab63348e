#include "SetupBoard.h"

#include "game/PieceType.h"

#include <cstdlib>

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

} // namespace

bool isAttackedBy(const Cells& cells, int row, int col, bool byRed) {
    constexpr int ORTHOGONAL[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : ORTHOGONAL) {
        int screens = 0;
        for (int r = row + d[0], c = col + d[1]; onBoard(r, c); r += d[0], c += d[1]) {
            if (cells[r][c] == EMPTY_GRID) {
                continue;
            }
            if (screens == 0 && (isPiece(cells, r, c, PIECE_XE, byRed) ||
                                 isPiece(cells, r, c, PIECE_TUONG, byRed))) {
                return true;
            }
            if (screens == 1 && isPiece(cells, r, c, PIECE_PHAO, byRed)) {
                return true;
            }
            if (++screens > 1) {
                break;
            }
        }
    }
    // A horse (dr, dc) away attacks when its leg, next to it on the long axis, is empty.
    constexpr int HORSE[8][2] = {{2, 1}, {2, -1}, {-2, 1}, {-2, -1},
                                 {1, 2}, {1, -2}, {-1, 2}, {-1, -2}};
    for (const auto& h : HORSE) {
        const int r = row + h[0];
        const int c = col + h[1];
        if (!isPiece(cells, r, c, PIECE_MA, byRed)) {
            continue;
        }
        const int legRow = std::abs(h[0]) == 2 ? r - h[0] / 2 : r;
        const int legCol = std::abs(h[1]) == 2 ? c - h[1] / 2 : c;
        if (at(cells, legRow, legCol) == EMPTY_GRID) {
            return true;
        }
    }
    const int behind = byRed ? -1 : 1; // a soldier attacks forward and sideways
    if (isPiece(cells, row + behind, col, PIECE_TOT, byRed) ||
        isPiece(cells, row, col - 1, PIECE_TOT, byRed) ||
        isPiece(cells, row, col + 1, PIECE_TOT, byRed)) {
        return true;
    }
    for (int dr : {-1, 1}) {
        for (int dc : {-1, 1}) {
            if (isPiece(cells, row + dr, col + dc, PIECE_XI, byRed)) {
                return true;
            }
            if (isPiece(cells, row + 2 * dr, col + 2 * dc, PIECE_BO, byRed) &&
                at(cells, row + dr, col + dc) == EMPTY_GRID) {
                return true;
            }
        }
    }
    return false;
}

bool isQuiet(const Cells& cells) {
    int generals = 0;
    for (int row = 0; row <= 9; ++row) {
        for (int col = 0; col <= 8; ++col) {
            const int cell = cells[row][col];
            if (cell == RED_TUONG || cell == GREEN_TUONG) {
                ++generals;
                // The general check covers facing generals: a general counts as a chariot.
                if (isAttackedBy(cells, row, col, cell == GREEN_TUONG)) {
                    return false;
                }
            }
        }
    }
    return generals == 2;
}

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

bool parseMoveList(std::string_view text, std::vector<SetupMove>& moves) {
    if (text.size() % 4 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int d[4];
        for (int k = 0; k < 4; ++k) {
            d[k] = text[i + k] - '0';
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
        if (target != EMPTY_GRID && colorOfUnique(target) == colorOfUnique(piece)) {
            error = where + "lands on a piece of its own colour";
            return false;
        }
        cells[m.toRow][m.toCol] = piece;
        cells[m.fromRow][m.fromCol] = EMPTY_GRID;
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
