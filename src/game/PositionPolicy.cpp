/*
 * Judges a placement in two layers, each stopping at the first fault and writing its message.
 * checkReachable counts the pieces and places the soldiers still at home, then hands over to
 * checkPlayable, which tests the points of generals, advisors and elephants and then the position
 * as a whole. Both turn rows to the side's own view, so one set of limits serves both colours. On
 * success `error` is left as it came.
 */
#include "game/PositionPolicy.h"

#include "game/PieceType.h"
#include "game/Rules.h"

#include <array>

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

std::string square(int row, int col) {
    return std::string(1, static_cast<char>('a' + col)) + static_cast<char>('0' + row);
}

// The row as seen from the side's own back rank.
int ownRow(int row, int color) {
    // Black's back rank, row 9, becomes 0, and its soldiers' start rank, row 6, becomes 3.
    return color == COLOR_RED ? row : 9 - row;
}

// How many pieces of each kind (PIECE_TYPE order) a side has at the start; no game has more.
constexpr std::array<int, 7> MOST = {2, 2, 2, 1, 2, 2, 5};
constexpr std::array<const char*, 7> KIND_NAMES = {"chariots", "cannons",   "horses", "generals",
                                                   "advisors", "elephants", "soldiers"};

template <std::size_t N>
bool onPoint(const std::array<std::array<int, 2>, N>& points, int row, int col) {
    for (const auto& p : points) {
        if (p[0] == row && p[1] == col) {
            return true;
        }
    }
    return false;
}

} // namespace

bool checkPlayable(const FenPosition& position, std::string& error) {
    const Cells& cells = position.cells;
    // Indexed by colour, then row and column; -1 marks a general not found, a value no cell of the
    // scan can give.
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
        // The palace test has put red on rows 0 to 2 and black on rows 7 to 9, so counting up from
        // red leads to black. For e0 and e9 rows 1 to 8 are looked at, and one piece on them
        // closes the file.
        for (int row = red[0] + 1; row < black[0]; ++row) {
            open = open && cells[row][red[1]] == EMPTY_GRID;
        }
        if (open) {
            error = std::string("the generals face each other on file ") +
                    static_cast<char>('a' + red[1]);
            return false;
        }
    }
    // Facing generals are refused above, so the rules' safety test is left with the attacks.
    const int waiting = position.redToMove ? COLOR_GREEN : COLOR_RED;
    if (Rules(cells).isGeneralAttacked(waiting)) {
        error = sideName(waiting) + " is in check but not to move";
        return false;
    }
    return true;
}

bool checkReachable(const FenPosition& position, std::string& error) {
    int count[2][7] = {};
    // Soldiers still on their own side, per file: they cannot have left their file.
    int homeSoldiers[2][9] = {};
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 9; ++col) {
            const int cell = position.cells[row][col];
            if (cell == EMPTY_GRID) {
                continue;
            }
            const int color = colorOfUnique(cell);
            const int kind = typeOfUnique(cell);
            // Counted before the comparison, so a third chariot gives 3 > 2 and is refused at
            // once.
            if (++count[color][kind] > MOST[kind]) {
                error = "too many " + sideName(color) + " " + KIND_NAMES[kind];
                return false;
            }
            const int own = ownRow(row, color);
            // Own rows 5 to 9 lie across the river, where a soldier may step sideways, so the file
            // limits below no longer hold.
            if (kind != PIECE_TOT || own > 4) {
                continue;
            }
            // On its own side a soldier only ever steps straight ahead of its start cell.
            if (own < 3 || col % 2 != 0) {
                // Own row 3 is the start rank and 4 one step ahead; soldiers start on the even
                // columns, files a, c, e, g and i. A red one on e4 passes, one on d4 or e2 does
                // not.
                error = sideName(color) + " soldier behind its river bank on " + square(row, col);
                return false;
            }
            // Two soldiers of a side on one file need one of them to have crossed: for red, e3
            // with e4 is refused, e3 with e5 is not.
            if (++homeSoldiers[color][col] > 1) {
                error = "two " + sideName(color) + " soldiers on file " +
                        static_cast<char>('a' + col) + " on their own side";
                return false;
            }
        }
    }
    // Runs last, once the counts have ruled out a second general on either side, so the one place
    // it keeps for each general is enough.
    return checkPlayable(position, error);
}
