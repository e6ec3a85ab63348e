/*
 * Decides whether a placement can be played from and names the first fault it finds. checkPlayable
 * passes once over the board, testing generals, advisors and elephants against their permitted
 * squares and noting where each general stands. The facing-generals and check tests then use those
 * squares as board indexes, so they must come after the test that both generals were found.
 * Black's squares are turned to its own view, which lets one set of tables and limits serve both
 * sides.
 */
#include "PositionPolicy.h"

#include "game/PieceType.h"

#include <array>

namespace cli {
namespace {

using Cells = decltype(FenPosition::cells);

// Rows are red's view (row 0 = red's back rank); black's points are the same rows
// mirrored (9 - row).
constexpr std::array<std::array<int, 2>, 5> ADVISOR_POINTS{
    {{0, 3}, {0, 5}, {1, 4}, {2, 3}, {2, 5}}};
constexpr std::array<std::array<int, 2>, 7> ELEPHANT_POINTS{
    {{0, 2}, {0, 6}, {2, 0}, {2, 4}, {2, 8}, {4, 2}, {4, 6}}};

std::string sideName(int color) {
    return color == COLOR_RED ? "red" : "black";
}

// Names a square as file letter and rank digit: row 0, col 4 is "e0".
std::string square(int row, int col) {
    return std::string(1, static_cast<char>('a' + col)) + static_cast<char>('0' + row);
}

// The row as seen from the side's own back rank.
int ownRow(int row, int color) {
    // Black's back rank is row 9, so a black elephant on row 7 has own row 9 - 7 = 2 and is looked
    // up like a red one on row 2.
    return color == COLOR_RED ? row : 9 - row;
}

template <std::size_t N>
bool onPoint(const std::array<std::array<int, 2>, N>& points, int row, int col) {
    for (const auto& p : points) {
        if (p[0] == row && p[1] == col) {
            return true;
        }
    }
    return false;
}

bool inside(int row, int col) {
    return row >= 0 && row < 10 && col >= 0 && col < 9;
}

// Does no bounds check: row and col must already be inside the board, which is why callers test
// inside() first.
bool isPiece(const Cells& cells, int row, int col, int color, int type) {
    const int cell = cells[row][col];
    return cell != EMPTY_GRID && colorOfUnique(cell) == color && typeOfUnique(cell) == type;
}

// Whether a piece of color `by` attacks the square (a general on it, in its palace).
bool attacked(const Cells& cells, int row, int col, int by) {
    constexpr int DIRS[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // Walks outward from the square in four directions, counting the occupied squares passed.
    // PIECE_XE attacks only as the first piece met, PIECE_PHAO only as the second, with exactly
    // one piece of either color between.
    for (const auto& d : DIRS) {
        int screens = 0;
        for (int r = row + d[0], c = col + d[1]; inside(r, c); r += d[0], c += d[1]) {
            if (cells[r][c] == EMPTY_GRID) {
                continue;
            }
            if (screens == 0 && isPiece(cells, r, c, by, PIECE_XE)) {
                return true;
            }
            if (screens == 1) {
                if (isPiece(cells, r, c, by, PIECE_PHAO)) {
                    return true;
                }
                // A second piece that is not the attacker's PIECE_PHAO blocks the rest of this
                // line, so the walk goes on to the next direction.
                break;
            }
            ++screens;
        }
    }
    // A horse two steps along one axis and one along the other, its leg (the square next
    // to it on the long axis) empty.
    constexpr int JUMPS[8][2] = {{2, 1}, {2, -1}, {-2, 1}, {-2, -1},
                                 {1, 2}, {1, -2}, {-1, 2}, {-1, -2}};
    for (const auto& j : JUMPS) {
        // The jump is subtracted to go back from the target to where the horse would stand.
        const int r = row - j[0];
        const int c = col - j[1];
        if (!inside(r, c) || !isPiece(cells, r, c, by, PIECE_MA)) {
            continue;
        }
        // The leg is next to the horse, not next to the target. For jump {2, 1} onto row 4, col 4
        // the horse is on row 2, col 3 and its leg on row 3, col 3.
        const int legRow = r + (j[0] == 2 || j[0] == -2 ? j[0] / 2 : 0);
        const int legCol = c + (j[1] == 2 || j[1] == -2 ? j[1] / 2 : 0);
        if (cells[legRow][legCol] == EMPTY_GRID) {
            return true;
        }
    }
    // A soldier one step behind the square (from its side's view), or beside it once it
    // has crossed the river.
    const int forward = by == COLOR_RED ? 1 : -1;
    if (inside(row - forward, col) && isPiece(cells, row - forward, col, by, PIECE_TOT)) {
        return true;
    }
    // A soldier beside the target shares its row, so the target's row tells whether the soldier
    // has crossed: row 5 or higher for red, row 4 or lower for black (9 - 4 = 5).
    for (int dc : {-1, 1}) {
        if (inside(row, col + dc) && isPiece(cells, row, col + dc, by, PIECE_TOT) &&
            ownRow(row, by) >= 5) {
            return true;
        }
    }
    return false;
}

} // namespace

bool checkPlayable(const FenPosition& position, std::string& error) {
    const Cells& cells = position.cells;
    // Indexed by color, then row and column; -1 means that general has not been found. This, and 1
    // - waiting below, need the two color constants to be 0 and 1.
    int general[2][2] = {{-1, -1}, {-1, -1}};
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 9; ++col) {
            const int cell = cells[row][col];
            if (cell == EMPTY_GRID) {
                continue;
            }
            const int color = colorOfUnique(cell);
            const int own = ownRow(row, color);
            const std::string where = " on " + square(row, col);
            switch (typeOfUnique(cell)) {
            case PIECE_TUONG:
                if (own > 2 || col < 3 || col > 5) {
                    error = sideName(color) + " general outside its palace" + where;
                    return false;
                }
                general[color][0] = row;
                general[color][1] = col;
                break;
            case PIECE_XI:
                if (!onPoint(ADVISOR_POINTS, own, col)) {
                    error = sideName(color) + " advisor off its points" + where;
                    return false;
                }
                break;
            case PIECE_BO:
                if (!onPoint(ELEPHANT_POINTS, own, col)) {
                    error = sideName(color) + " elephant off its points" + where;
                    return false;
                }
                break;
            default:
                break;
            }
        }
    }
    const int* red = general[COLOR_RED];
    const int* black = general[COLOR_GREEN];
    if (red[0] < 0 || black[0] < 0) {
        error = red[0] < 0 ? "no red general" : "no black general";
        return false;
    }
    if (red[1] == black[1]) {
        bool open = true;
        // The palace test has put red's general on rows 0-2 and black's on rows 7-9, so counting
        // up from red covers every square between them.
        for (int row = red[0] + 1; row < black[0]; ++row) {
            open = open && cells[row][red[1]] == EMPTY_GRID;
        }
        if (open) {
            error = std::string("the generals face each other on file ") +
                    static_cast<char>('a' + red[1]);
            return false;
        }
    }
    // The side to move may be in check; the waiting side may not, as its general could be taken at
    // once.
    const int waiting = position.redToMove ? COLOR_GREEN : COLOR_RED;
    const int* king = general[waiting];
    if (attacked(cells, king[0], king[1], 1 - waiting)) {
        error = sideName(waiting) + " is in check but not to move";
        return false;
    }
    return true;
}

} // namespace cli
