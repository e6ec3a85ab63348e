/*
 * Pins down the numbers, tables and names that other code relies on by value: piece and mode
 * constants, the start layout, screen coordinates, engine move codes and image file names. Each
 * test calls small functions or reads constant tables, with no state shared between tests, so they
 * can run in any order. The move code test is the widest and goes through all pairs of cells.
 */
#include "ai/MoveCode.h"
#include "data/GameMode.h"
#include "game/BoardGeometry.h"
#include "game/BoardGrid.h"
#include "game/Cuti.h"
#include "game/ImageNames.h"
#include "game/PieceType.h"
#include "game/StartLayout.h"

#include <gtest/gtest.h>

using movecode::toBoardRow;
using movecode::toEngineRow;

// For PIECE_TOT the green number is seven above the red one, 13 against 6, and EMPTY_GRID follows
// at 14.
TEST(Vocabulary, FixedNumbers) {
    EXPECT_EQ(MODE_SINGLE_PLAYER, 0);
    EXPECT_EQ(MODE_TWO_PLAYER, 1);
    EXPECT_EQ(MODE_PUZZLE, 3);
    EXPECT_EQ(MODE_FORGO, 4);
    EXPECT_EQ(uniqueTypeOf(PIECE_TOT, COLOR_GREEN), GREEN_TOT);
    EXPECT_EQ(GREEN_TOT, 13);
    EXPECT_EQ(uniqueTypeOf(PIECE_TOT, COLOR_RED), 6);
    EXPECT_EQ(uniqueTypeOf(PIECE_TUONG, COLOR_GREEN), 10);
    EXPECT_EQ(EMPTY_GRID, 14);
    EXPECT_EQ(RED_XE, 0);
}

TEST(Vocabulary, StartLayoutHasSixteenPieces) {
    int pieces = 0;
    for (const auto& rank : START_LAYOUT) {
        for (int kind : rank) {
            // An empty cell is -1, because 0 is a piece kind. The layout describes one side only,
            // hence sixteen.
            pieces += kind != -1;
        }
    }
    EXPECT_EQ(pieces, 16);
    EXPECT_EQ(START_LAYOUT[0][4], PIECE_TUONG);
    EXPECT_EQ(START_LAYOUT[2][7], PIECE_PHAO);
}

TEST(Vocabulary, Geometry) {
    // The first index is the skin, and skins 3 and 4 share one geometry. A skin of 0 falls back to
    // 1.
    EXPECT_EQ(COLUMN_X[3], COLUMN_X[4]);
    EXPECT_EQ(ROW_Y[3], ROW_Y[4]);
    EXPECT_EQ(COLUMN_X[1][4], 720);
    EXPECT_EQ(ROW_Y[1][0], 1454);
    EXPECT_EQ(ROW_Y[1][9], 129);
    EXPECT_EQ(geometrySkin(0), 1);
    EXPECT_EQ(geometrySkin(6), 6);
}

TEST(Vocabulary, EngineFrame) {
    // With the flag false the row is mirrored, 9 - 2 = 7; with it true the row is kept.
    EXPECT_EQ(toEngineRow(2, false), 7);
    EXPECT_EQ(toEngineRow(2, true), 2);
    EXPECT_EQ(toBoardRow(toEngineRow(3, false), false), 3);
}

// Every move between two cells survives encode and decode, and the code's bytes are the
// 16 x 16 squares of source and destination; the grid conversion is its own inverse in
// both first-mover orientations.
TEST(Vocabulary, MoveCodeRoundTrips) {
    // A square is (row + 3) * 16 + column + 3, so row 9, column 4 gives 12 * 16 + 7 = 0xC7. The
    // source is the low byte and the destination the high one; code 0 therefore decodes to -3 in
    // all four fields.
    EXPECT_EQ(movecode::encode(9, 4, 8, 4) & 0xFF, 0xC7);
    EXPECT_EQ(movecode::encode(9, 4, 8, 4) >> 8, 0xB7);
    EXPECT_EQ(movecode::encode(0, 0, 1, 0), 17203);
    EXPECT_EQ(movecode::decode(0), (movecode::EngineMove{-3, -3, -3, -3}));
    int distinct = 0;
    for (int from = 0; from < BOARD_ROWS * BOARD_COLS; ++from) {
        for (int to = 0; to < BOARD_ROWS * BOARD_COLS; ++to) {
            const movecode::EngineMove m{from / BOARD_COLS, from % BOARD_COLS, to / BOARD_COLS,
                                         to % BOARD_COLS};
            const int code = movecode::encode(m);
            ASSERT_EQ(movecode::decode(code), m);
            ASSERT_EQ(code & 0xFF, movecode::square(m.r1, m.c1));
            ASSERT_EQ(code >> 8, movecode::square(m.r2, m.c2));
            for (const bool computerFirst : {false, true}) {
                const movecode::GridMove grid = movecode::toGrid(m, computerFirst);
                ASSERT_EQ(grid.fromCol, m.c1);
                ASSERT_EQ(grid.fromRow, computerFirst ? m.r1 : 9 - m.r1);
                ASSERT_EQ(movecode::toEngine(grid, computerFirst), m);
            }
            ++distinct;
        }
    }
    // Counts the pairs visited, 90 * 90. As each code decoded back to its own move, no two pairs
    // can share a code.
    EXPECT_EQ(distinct, 8100);
}

TEST(Vocabulary, CutiHelpers) {
    EXPECT_EQ(cuti::doubleToString(1), "1");
    EXPECT_EQ(cuti::doubleToString(12), "12");
    // Only six significant digits are kept, so larger numbers turn into exponent form.
    EXPECT_EQ(cuti::doubleToString(1234567), "1.23457e+06");
    EXPECT_DOUBLE_EQ(cuti::getDistance(0, 0, 3, 4), 5.0);
    int a = 1, b = 2;
    cuti::swapNumber(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(Vocabulary, ImageNames) {
    EXPECT_EQ(images::piece(PIECE_XE, COLOR_RED, 1), "xe_do_1.png");
    EXPECT_EQ(images::piece(PIECE_TOT, COLOR_GREEN, 6), "tot_xanh_6.png");
    EXPECT_EQ(images::board(3), "chess_board_3.png");
    EXPECT_EQ(images::emptySuggestion(COLOR_RED, 2), "empty_do_2.png");
    EXPECT_EQ(images::emptySuggestion(COLOR_GREEN, 2), "empty_xanh_2.png");
}
