#pragma once

#include "game/BoardGrid.h"
#include "game/Cell.h"
#include "game/PieceType.h"

#include <array>
#include <cstdint>

// The rules of the game over the rules grid alone: no pieces, hands or nodes. Red is the
// bottom side (its soldiers move up, its half is rows 0-4), green the top side.
//
// What it answers is what the board controllers ask:
// - destinations: the cells a piece reaches by its movement rules, captures included, in
//   the generation order of each kind (chariot and cannon rays left, right, up, down; the
//   fixed offset orders of horse, general, advisor and elephant; the soldier forward, then
//   sideways once across the river);
// - the general's safety: attacked by an enemy chariot, cannon, horse or soldier, or facing
//   the other general on an open column;
// - legal destinations: those whose trial move, made and taken back on the grid, leaves the
//   mover's general safe;
// - whether the move just made gives check (chariots, cannons and horses of the mover, and
//   the moved piece when it is a soldier; facing generals are not a check).
//
// Each general's cell is tracked separately from the grid and changes only when that
// general moves. A general taken in a trial keeps its last cell, and the facing test still
// looks at it, exactly as the board's own general pieces do (a captured piece keeps its cell).
//
// Internally the grid sits in a padded mailbox so that steps off the board read a border
// value instead of being bounds-checked; Square is an index into it. Not thread-safe: one
// Rules per thread. No heap use.
class Rules {
public:
    using Square = std::uint8_t;

    // Mailbox layout: 9 columns plus 2 border columns per row (the right border of a row is
    // the left border of the next), 2 border rows below and above, so that every step of
    // at most two cells from a board square stays inside the array.
    static constexpr int WIDTH = BOARD_COLS + 2;
    static constexpr int HEIGHT = BOARD_ROWS + 4;
    static constexpr int SIZE = WIDTH * HEIGHT + 2;
    static constexpr Square NO_SQUARE = 0; // a border square
    // The value of a border square: neither a piece nor EMPTY_GRID.
    static constexpr int OFF_BOARD = EMPTY_GRID + 1;

    static constexpr Square squareOf(int col, int row) {
        return static_cast<Square>((row + 2) * WIDTH + col + 2);
    }
    static constexpr int colOf(Square s) { return (s - 2) % WIDTH; }
    static constexpr int rowOf(Square s) { return (s - 2) / WIDTH - 2; }
    static constexpr Cell cellOf(Square s) { return Cell{colOf(s), rowOf(s)}; }

    // The destinations of one piece as squares, in generation order.
    class SquareBuffer {
    public:
        void clear() { size_ = 0; }
        void push(int s) { squares_[size_++] = static_cast<Square>(s); }
        int size() const { return size_; }
        bool empty() const { return size_ == 0; }
        const Square* begin() const { return squares_.data(); }
        const Square* end() const { return squares_.data() + size_; }

    private:
        std::array<Square, CellBuffer::CAPACITY> squares_;
        int size_ = 0;
    };

    // An empty board without generals.
    Rules();
    // The grid, with each general on the cell where the grid holds it.
    explicit Rules(const TypeGrid& grid);

    void setGrid(const TypeGrid& grid);
    // The grid, with the generals' cells as the caller tracks them (a general no longer
    // on the grid keeps the cell given; an off-board cell means no general).
    void setGrid(const TypeGrid& grid, Cell redGeneral, Cell greenGeneral);
    TypeGrid grid() const;

    int at(int col, int row) const { return board[squareOf(col, row)]; }
    int at(Square s) const { return board[s]; }
    // The general's tracked cell; {-1, -1} when the side has none.
    Cell generalCell(int color) const;

    // Cell forms, for the board controllers.
    void destinations(Cell from, CellBuffer& out) const;
    void legalDestinations(Cell from, CellBuffer& out);
    // Would the move (of the piece on `from`, to any on-board cell) leave its general safe?
    bool isLegalMove(Cell from, Cell to);
    // Does any destination of the piece on the cell hold the other colour's general?
    bool attacksGeneral(Cell from) const;
    // After a move of `color` that ended on `moved`: is the other general now in check?
    bool givesCheck(int color, Cell moved) const;
    bool isGeneralAttacked(int color) const;
    bool hasLegalMove(int color);

    // Square forms, for walks that make and take back many moves.
    void destinations(Square from, SquareBuffer& out) const;
    // Moves the piece; returns what stood on `to` (EMPTY_GRID for a quiet move).
    int makeMove(Square from, Square to);
    void unmakeMove(Square from, Square to, int captured);
    bool isLegalMove(Square from, Square to);
    // The number of legal moves of the side.
    int countLegalMoves(int color);
    // Calls visit(from, to) for every legal move of the side, in grid order (row 0 up,
    // column 0 to 8) and generation order, with the move made on the grid; it is taken
    // back after visit returns. visit may make and take back further moves.
    template <class Visit> void forEachLegalMove(int color, Visit&& visit);

    // The 90 squares of the board, row 0 first.
    static const std::array<Square, BOARD_ROWS * BOARD_COLS>& boardSquares();

private:
    bool isAttackedBy(Square target, int attackerColor) const;
    bool isAttackedByChariotCannonOrHorse(Square target, int attackerColor) const;
    bool generalsFace() const;
    // False when the move cannot change whether its own general is attacked, so the trial
    // can be skipped: the general is safe now, the move is not the general's and neither of
    // its cells lies on the general's lines or next to it diagonally (a horse's leg).
    bool needsTrial(Square from, Square to, Square general, bool inCheck) const;
    // The walk behind forEachLegalMove, countLegalMoves and hasLegalMove: visit(from, to)
    // for every legal move of the side in grid and generation order; it returns false to
    // end the walk, and the walk returns false when ended so. With MADE the move is on the
    // grid while visit runs; without it a move that needs no trial is not made at all.
    template <bool MADE, class Visit> bool walkLegalMoves(int color, Visit&& visit);

    std::array<std::uint8_t, SIZE> board;
    std::array<Square, 2> generals; // by PIECE_COLOR; NO_SQUARE when none
};

template <bool MADE, class Visit> bool Rules::walkLegalMoves(int color, Visit&& visit) {
    const bool inCheck = isGeneralAttacked(color);
    const Square general = generals[color];
    SquareBuffer targets;
    for (const Square from : boardSquares()) {
        const int piece = board[from];
        if (piece == EMPTY_GRID || colorOfUnique(piece) != color) {
            continue;
        }
        destinations(from, targets);
        for (const Square to : targets) {
            const bool trial = needsTrial(from, to, general, inCheck);
            if (!MADE && !trial) {
                if (!visit(from, to)) {
                    return false;
                }
                continue;
            }
            const int captured = makeMove(from, to);
            const bool goOn = (trial && isGeneralAttacked(color)) || visit(from, to);
            unmakeMove(from, to, captured);
            if (!goOn) {
                return false;
            }
        }
    }
    return true;
}

template <class Visit> void Rules::forEachLegalMove(int color, Visit&& visit) {
    walkLegalMoves<true>(color, [&](Square from, Square to) {
        visit(from, to);
        return true;
    });
}
