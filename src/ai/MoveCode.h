#pragma once

// The move code: the one int in which the robot hands an engine move to the screen, and
// the conversion between the board's grid and the engines' frame.
//
// Engine frame: rows 0-9 counted from the back rank of the side that moves second, columns
// as on the board. A code packs one engine-frame move into four nibbles, each coordinate
// raised by SQUARE_OFFSET: bits 0-3 the source column, 4-7 the source row, 8-11 the
// destination column, 12-15 the destination row. The low byte is then the source square of
// the XQWLight 16 x 16 numbering and the second byte the destination square, so a code is
// also an XQWLight move value whichever engine found the move. "No move" (all four -3)
// encodes as 0.
namespace movecode {

// The offset of the playing area inside a 16 x 16 square numbering, on both axes.
inline constexpr int SQUARE_OFFSET = 3;
inline constexpr int NIBBLE_BITS = 4;
inline constexpr int NIBBLE_MASK = 15;
// The sum of SQUARE_OFFSET in every nibble: 0x3333.
inline constexpr int CODE_BIAS =
    SQUARE_OFFSET * (1 + (1 << NIBBLE_BITS) + (1 << 2 * NIBBLE_BITS) + (1 << 3 * NIBBLE_BITS));
static_assert(CODE_BIAS == 0x3333);

// One move in the engine frame.
struct EngineMove {
    int r1, c1, r2, c2;

    friend constexpr bool operator==(const EngineMove&, const EngineMove&) = default;
};

// The square of the 16 x 16 numbering: the byte a cell takes in a code.
constexpr int square(int row, int col) {
    return (col + SQUARE_OFFSET) + ((row + SQUARE_OFFSET) << NIBBLE_BITS);
}

constexpr int encode(int r1, int c1, int r2, int c2) {
    return square(r1, c1) + (square(r2, c2) << 2 * NIBBLE_BITS);
}
constexpr int encode(const EngineMove& m) {
    return encode(m.r1, m.c1, m.r2, m.c2);
}

constexpr EngineMove decode(int code) {
    return EngineMove{((code >> NIBBLE_BITS) & NIBBLE_MASK) - SQUARE_OFFSET,
                      (code & NIBBLE_MASK) - SQUARE_OFFSET,
                      (code >> 3 * NIBBLE_BITS) - SQUARE_OFFSET,
                      ((code >> 2 * NIBBLE_BITS) & NIBBLE_MASK) - SQUARE_OFFSET};
}

// Board grid <-> engine frame. The board's row 0 is the back rank of the side at the bottom.
// When the computer moves first (the top side, red; single player only) engine rows equal
// board rows, otherwise engine row = 9 - board row. Columns never change. The conversion is
// its own inverse.
inline constexpr int LAST_ROW = 9;
constexpr int toEngineRow(int boardRow, bool computerMovesFirst) {
    return computerMovesFirst ? boardRow : LAST_ROW - boardRow;
}
constexpr int toBoardRow(int engineRow, bool computerMovesFirst) {
    return toEngineRow(engineRow, computerMovesFirst);
}

// A move in board cells (columns and board rows), the form the board works in.
struct GridMove {
    int fromCol, fromRow, toCol, toRow;

    friend constexpr bool operator==(const GridMove&, const GridMove&) = default;
};

constexpr GridMove toGrid(const EngineMove& m, bool computerMovesFirst) {
    return GridMove{m.c1, toBoardRow(m.r1, computerMovesFirst), m.c2,
                    toBoardRow(m.r2, computerMovesFirst)};
}
constexpr EngineMove toEngine(const GridMove& m, bool computerMovesFirst) {
    return EngineMove{toEngineRow(m.fromRow, computerMovesFirst), m.fromCol,
                      toEngineRow(m.toRow, computerMovesFirst), m.toCol};
}

static_assert(encode(0, 0, 1, 0) == 0x4333);
static_assert(encode(9, 8, 9, 7) == 0xCACB);
static_assert(encode(-3, -3, -3, -3) == 0);
static_assert(decode(encode(9, 4, 8, 4)) == EngineMove{9, 4, 8, 4});

} // namespace movecode
