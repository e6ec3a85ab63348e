/*
 * Generates piece moves on a padded one-dimensional grid and tells which of them leave the mover's
 * general safe. setGrid loads the position and the generals' squares; destinations then lists
 * moves by movement pattern alone. The legal-move methods filter those by a trial: makeMove,
 * isGeneralAttacked, unmakeMove. A trial writes to the shared board and generals, so every
 * makeMove needs its unmakeMove, latest first, with the same squares and the value makeMove
 * returned. needsTrial spares the trial where a move cannot expose the general.
 */
#include "game/Rules.h"

#include <cstdlib>

namespace {

using Square = Rules::Square;

constexpr int LEFT = -1;
constexpr int RIGHT = 1;
// A row is 11 squares wide: squareOf(4, 0) is 2 * 11 + 4 + 2 = 28, and one step UP gives 39, which
// is squareOf(4, 1).
constexpr int UP = Rules::WIDTH;
constexpr int DOWN = -Rules::WIDTH;

// Chariot and cannon rays, and the general's steps: left, right, up, down.
constexpr int RAYS[4] = {LEFT, RIGHT, UP, DOWN};

// A horse jump and its leg, the cell next to the horse along the long side of the jump.
struct Jump {
    int to;
    int leg;
};
// (col, row) offsets (+1, +2), (+1, -2), (-1, +2), (-1, -2), (+2, +1), (+2, -1), (-2, +1),
// (-2, -1).
constexpr Jump HORSE[8] = {{RIGHT + 2 * UP, UP},    {RIGHT + 2 * DOWN, DOWN},
                           {LEFT + 2 * UP, UP},     {LEFT + 2 * DOWN, DOWN},
                           {2 * RIGHT + UP, RIGHT}, {2 * RIGHT + DOWN, RIGHT},
                           {2 * LEFT + UP, LEFT},   {2 * LEFT + DOWN, LEFT}};
// (-1, -1), (-1, +1), (+1, -1), (+1, +1); the elephant's are twice these, its eye once.
constexpr int DIAGONALS[4] = {LEFT + DOWN, LEFT + UP, RIGHT + DOWN, RIGHT + UP};

constexpr int other(int color) {
    return color == COLOR_RED ? COLOR_GREEN : COLOR_RED;
}

// Pieces lie below EMPTY_GRID and the border value above it, so one comparison rules out both.
constexpr bool isPiece(int value) {
    return value < EMPTY_GRID;
}

// Empty, or a piece of the other colour (never a border square).
constexpr bool freeFor(int value, int color) {
    return value == EMPTY_GRID || (value < EMPTY_GRID && colorOfUnique(value) != color);
}

constexpr bool isGeneral(int value) {
    return value == RED_TUONG || value == GREEN_TUONG;
}

// Accepts either palace whatever the colour: a single step cannot lead from row 2 to row 7, so a
// piece that starts in its own palace stays there.
bool inPalace(Square s) {
    const int col = Rules::colOf(s);
    const int row = Rules::rowOf(s);
    return col >= 3 && col <= 5 && (row <= 2 || row >= 7);
}

// Red's half is rows 0-4, green's rows 5-9.
bool inOwnHalf(Square s, int color) {
    return color == COLOR_RED ? Rules::rowOf(s) <= 4 : Rules::rowOf(s) >= 5;
}

constexpr int forward(int color) {
    return color == COLOR_RED ? UP : DOWN;
}

Square squareOrNone(Cell cell) {
    return isOnBoard(cell.col, cell.row) ? Rules::squareOf(cell.col, cell.row) : Rules::NO_SQUARE;
}

} // namespace

const std::array<Square, BOARD_ROWS * BOARD_COLS>& Rules::boardSquares() {
    static const std::array<Square, BOARD_ROWS* BOARD_COLS> squares = [] {
        std::array<Square, BOARD_ROWS * BOARD_COLS> all{};
        for (int row = 0; row < BOARD_ROWS; ++row) {
            for (int col = 0; col < BOARD_COLS; ++col) {
                all[row * BOARD_COLS + col] = squareOf(col, row);
            }
        }
        return all;
    }();
    return squares;
}

Rules::Rules() {
    // Everything starts as border and only the 90 board squares are opened. setGrid writes to
    // those alone, so the padding keeps its value and every ray ends there.
    board.fill(OFF_BOARD);
    for (const Square s : boardSquares()) {
        board[s] = EMPTY_GRID;
    }
    generals = {NO_SQUARE, NO_SQUARE};
}

Rules::Rules(const TypeGrid& grid) : Rules() {
    setGrid(grid);
}

void Rules::setGrid(const TypeGrid& grid) {
    Cell found[2] = {{-1, -1}, {-1, -1}};
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int col = 0; col < BOARD_COLS; ++col) {
            const int value = grid[row][col];
            // The first general of a colour in scan order wins. A colour without one keeps {-1,
            // -1}, which becomes NO_SQUARE.
            if (isGeneral(value) && found[colorOfUnique(value)].col < 0) {
                found[colorOfUnique(value)] = Cell{col, row};
            }
        }
    }
    setGrid(grid, found[COLOR_RED], found[COLOR_GREEN]);
}

void Rules::setGrid(const TypeGrid& grid, Cell redGeneral, Cell greenGeneral) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int col = 0; col < BOARD_COLS; ++col) {
            const int value = grid[row][col];
            // A value outside the identities reads as an empty cell.
            board[squareOf(col, row)] =
                static_cast<std::uint8_t>(value >= 0 && value <= EMPTY_GRID ? value : EMPTY_GRID);
        }
    }
    generals[COLOR_RED] = squareOrNone(redGeneral);
    generals[COLOR_GREEN] = squareOrNone(greenGeneral);
}

TypeGrid Rules::grid() const {
    TypeGrid grid{};
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int col = 0; col < BOARD_COLS; ++col) {
            grid[row][col] = board[squareOf(col, row)];
        }
    }
    return grid;
}

Cell Rules::generalCell(int color) const {
    const Square s = generals[color];
    return s == NO_SQUARE ? Cell{-1, -1} : cellOf(s);
}

// Ignores the safety of the mover's own general; callers that need legal moves must filter the
// result. An empty or border square gives an empty list.
void Rules::destinations(Square from, SquareBuffer& out) const {
    out.clear();
    const int piece = board[from];
    if (!isPiece(piece)) {
        return;
    }
    const int color = colorOfUnique(piece);
    switch (typeOfUnique(piece)) {
    case PIECE_XE:
        for (const int ray : RAYS) {
            int s = from + ray;
            while (board[s] == EMPTY_GRID) {
                out.push(s);
                s += ray;
            }
            // The ray stopped at a piece or the border. freeFor lets only an enemy piece through,
            // as the capture that ends the ray.
            if (freeFor(board[s], color)) {
                out.push(s);
            }
        }
        break;
    case PIECE_PHAO:
        for (const int ray : RAYS) {
            // Quiet moves up to the first piece, which is the screen; the one capture is the
            // first piece behind the screen, when it is an enemy.
            int s = from + ray;
            while (board[s] == EMPTY_GRID) {
                out.push(s);
                s += ray;
            }
            if (board[s] == OFF_BOARD) {
                continue;
            }
            // Steps over the screen. With the cannon on column 1, a screen on column 4 and an
            // enemy on column 7 of the same row, the ray to the right yields columns 2 and 3 and
            // the capture on 7, but not 5 or 6.
            s += ray;
            while (board[s] == EMPTY_GRID) {
                s += ray;
            }
            if (isPiece(board[s]) && colorOfUnique(board[s]) != color) {
                out.push(s);
            }
        }
        break;
    case PIECE_MA:
        for (const Jump& jump : HORSE) {
            // A horse on (1, 0), square 25, jumping RIGHT + 2 * UP adds 23 and lands on 48, which
            // is (2, 2); its leg is square 36, which is (1, 1).
            const int s = from + jump.to;
            if (freeFor(board[s], color) && board[from + jump.leg] == EMPTY_GRID) {
                out.push(s);
            }
        }
        break;
    case PIECE_TUONG:
        for (const int step : RAYS) {
            const int s = from + step;
            // Both tests are needed: a step down from (4, 0) gives row -1, which inPalace accepts
            // because it is <= 2, and only freeFor refuses the border square.
            if (freeFor(board[s], color) && inPalace(static_cast<Square>(s))) {
                out.push(s);
            }
        }
        break;
    case PIECE_XI:
        for (const int step : DIAGONALS) {
            const int s = from + step;
            if (freeFor(board[s], color) && inPalace(static_cast<Square>(s))) {
                out.push(s);
            }
        }
        break;
    case PIECE_BO:
        for (const int eye : DIAGONALS) {
            // The eye is the cell halfway: from (2, 0) to (4, 2) it is (3, 1), and any piece there
            // blocks the move.
            const int s = from + 2 * eye;
            if (freeFor(board[s], color) && board[from + eye] == EMPTY_GRID &&
                inOwnHalf(static_cast<Square>(s), color)) {
                out.push(s);
            }
        }
        break;
    case PIECE_TOT:
        // On the far row the square ahead is border, so freeFor refuses it and only the sideways
        // moves remain.
        if (freeFor(board[from + forward(color)], color)) {
            out.push(from + forward(color));
        }
        if (!inOwnHalf(from, color)) {
            if (freeFor(board[from + LEFT], color)) {
                out.push(from + LEFT);
            }
            if (freeFor(board[from + RIGHT], color)) {
                out.push(from + RIGHT);
            }
        }
        break;
    default:
        break;
    }
}

void Rules::destinations(Cell from, CellBuffer& out) const {
    out.clear();
    if (!isOnBoard(from.col, from.row)) {
        return;
    }
    SquareBuffer squares;
    destinations(squareOf(from.col, from.row), squares);
    for (const Square s : squares) {
        out.push(colOf(s), rowOf(s));
    }
}

// Does not check the move. The two squares must differ, since `from` is emptied after `to` is
// written, and the caller must keep the result to undo the move.
int Rules::makeMove(Square from, Square to) {
    const int piece = board[from];
    const int captured = board[to];
    board[to] = static_cast<std::uint8_t>(piece);
    board[from] = EMPTY_GRID;
    if (isGeneral(piece)) {
        generals[colorOfUnique(piece)] = to;
    }
    return captured;
}

void Rules::unmakeMove(Square from, Square to, int captured) {
    // The piece is read back from `to`, so any later move must already have been taken back.
    const int piece = board[to];
    board[from] = static_cast<std::uint8_t>(piece);
    board[to] = static_cast<std::uint8_t>(captured);
    if (isGeneral(piece)) {
        generals[colorOfUnique(piece)] = from;
    }
}

// Looks outwards from the target: along each ray the first piece may be a chariot and the
// second a cannon; a horse attacks from a jump away when its own leg is empty.
bool Rules::isAttackedByChariotCannonOrHorse(Square target, int attackerColor) const {
    const int chariot = uniqueTypeOf(PIECE_XE, attackerColor);
    const int cannon = uniqueTypeOf(PIECE_PHAO, attackerColor);
    const int horse = uniqueTypeOf(PIECE_MA, attackerColor);
    for (const int ray : RAYS) {
        int s = target + ray;
        while (board[s] == EMPTY_GRID) {
            s += ray;
        }
        if (board[s] == OFF_BOARD) {
            continue;
        }
        if (board[s] == chariot) {
            return true;
        }
        // The first piece was not a chariot of the attacker, so whatever it is, of either colour,
        // it now serves as the screen for a cannon behind it.
        s += ray;
        while (board[s] == EMPTY_GRID) {
            s += ray;
        }
        if (board[s] == cannon) {
            return true;
        }
    }
    for (const Jump& jump : HORSE) {
        // The jump is reversed to find the horse, but the leg is counted from the horse. For
        // target (4, 0) and the jump LEFT + 2 * DOWN, the horse stands on (5, 2) and its leg is
        // (5, 1), not a cell beside the target.
        const int s = target - jump.to;
        if (board[s] == horse && board[s + jump.leg] == EMPTY_GRID) {
            return true;
        }
    }
    return false;
}

// Besides chariots, cannons and horses, a soldier attacks from the cell behind the target
// (seen from the soldier's side) or, once across the river, from beside it.
bool Rules::isAttackedBy(Square target, int attackerColor) const {
    if (isAttackedByChariotCannonOrHorse(target, attackerColor)) {
        return true;
    }
    const int soldier = uniqueTypeOf(PIECE_TOT, attackerColor);
    // Subtracting the soldier's forward step finds its cell: a red soldier attacking row 9 from
    // below stands on row 8.
    if (board[target - forward(attackerColor)] == soldier) {
        return true;
    }
    // A soldier beside the target stands on the target's row, so it has crossed exactly
    // when the target lies outside the soldier's own half.
    return !inOwnHalf(target, attackerColor) &&
           (board[target + LEFT] == soldier || board[target + RIGHT] == soldier);
}

bool Rules::generalsFace() const {
    const Square red = generals[COLOR_RED];
    const Square green = generals[COLOR_GREEN];
    if (red == NO_SQUARE || green == NO_SQUARE || colOf(red) != colOf(green)) {
        return false;
    }
    const Square low = red < green ? red : green;
    const Square high = red < green ? green : red;
    // Only the squares strictly between are read: with generals on (4, 0) and (4, 9), squares 28
    // and 127, the loop visits 39 to 116. The generals' own squares are not looked at.
    for (int s = low + UP; s < high; s += UP) {
        if (board[s] != EMPTY_GRID) {
            return false;
        }
    }
    return true;
}

bool Rules::isGeneralAttacked(int color) const {
    const Square general = generals[color];
    // The tracked square may hold another piece once the general has been taken. The attack test
    // is then skipped, while the facing test still runs.
    if (general != NO_SQUARE && board[general] == uniqueTypeOf(PIECE_TUONG, color) &&
        isAttackedBy(general, other(color))) {
        return true;
    }
    return generalsFace();
}

bool Rules::needsTrial(Square from, Square to, Square general, bool inCheck) const {
    if (inCheck || isGeneral(board[from])) {
        return true;
    }
    if (general == NO_SQUARE) {
        return false;
    }
    const int col = colOf(general);
    const int row = rowOf(general);
    // Leaving or entering the general's row or column can open a ray, add or remove a cannon's
    // screen, or uncover the other general.
    if (colOf(from) == col || rowOf(from) == row || colOf(to) == col || rowOf(to) == row) {
        return true;
    }
    // Only `from` matters here, because a piece arriving on a horse's leg can block it but not
    // free it. With the general on (4, 0) and an enemy horse on (5, 2), moving a piece off (5, 1)
    // opens the attack.
    return std::abs(colOf(from) - col) == 1 && std::abs(rowOf(from) - row) == 1;
}

bool Rules::isLegalMove(Square from, Square to) {
    const int color = colorOfUnique(board[from]);
    // Only the general's safety is judged. A move that breaks the piece's movement pattern can
    // still return true, so `to` should come from destinations.
    if (!needsTrial(from, to, generals[color], isGeneralAttacked(color))) {
        return true;
    }
    const int captured = makeMove(from, to);
    const bool attacked = isGeneralAttacked(color);
    unmakeMove(from, to, captured);
    return !attacked;
}

bool Rules::isLegalMove(Cell from, Cell to) {
    if (!isOnBoard(from.col, from.row) || !isOnBoard(to.col, to.row) ||
        !isPiece(at(from.col, from.row))) {
        return false;
    }
    return isLegalMove(squareOf(from.col, from.row), squareOf(to.col, to.row));
}

void Rules::legalDestinations(Cell from, CellBuffer& out) {
    out.clear();
    if (!isOnBoard(from.col, from.row)) {
        return;
    }
    const Square s = squareOf(from.col, from.row);
    if (!isPiece(board[s])) {
        return;
    }
    const int color = colorOfUnique(board[s]);
    // Computed once for all targets, which holds because each trial restores the grid before the
    // next target is looked at.
    const bool inCheck = isGeneralAttacked(color);
    SquareBuffer targets;
    destinations(s, targets);
    for (const Square to : targets) {
        bool legal = true;
        if (needsTrial(s, to, generals[color], inCheck)) {
            const int captured = makeMove(s, to);
            legal = !isGeneralAttacked(color);
            unmakeMove(s, to, captured);
        }
        if (legal) {
            out.push(colOf(to), rowOf(to));
        }
    }
}

int Rules::countLegalMoves(int color) {
    int count = 0;
    walkLegalMoves<false>(color, [&count](Square, Square) {
        ++count;
        return true;
    });
    return count;
}

bool Rules::hasLegalMove(int color) {
    // The visitor stops the walk at the first legal move, and a stopped walk returns false, hence
    // the negation. A side without pieces lets the walk finish and has no legal move.
    return !walkLegalMoves<false>(color, [](Square, Square) { return false; });
}

bool Rules::attacksGeneral(Cell from) const {
    if (!isOnBoard(from.col, from.row)) {
        return false;
    }
    const Square s = squareOf(from.col, from.row);
    const int piece = board[s];
    if (!isPiece(piece)) {
        return false;
    }
    SquareBuffer targets;
    // Goes by movement pattern, so a piece that could not legally move because its own general
    // would be exposed still counts as attacking.
    destinations(s, targets);
    for (const Square to : targets) {
        if (isGeneral(board[to]) && colorOfUnique(board[to]) != colorOfUnique(piece)) {
            return true;
        }
    }
    return false;
}

// The mover's chariots, cannons and horses are looked at from the other general outwards;
// the moved piece counts besides them only when it is a soldier.
bool Rules::givesCheck(int color, Cell moved) const {
    const Square general = generals[other(color)];
    if (general == NO_SQUARE || board[general] != uniqueTypeOf(PIECE_TUONG, other(color))) {
        return false;
    }
    // Searches all such pieces of the mover, so a check uncovered by moving another piece out of
    // the way is found too.
    if (isAttackedByChariotCannonOrHorse(general, color)) {
        return true;
    }
    // An off-board `moved` skips the soldier test instead of indexing the grid with it.
    return isOnBoard(moved.col, moved.row) &&
           at(moved.col, moved.row) == uniqueTypeOf(PIECE_TOT, color) && attacksGeneral(moved);
}
