#include "Commands.h"

#include "game/PieceType.h"

#include <gtest/gtest.h>

// The XQWLight perft bridge of riverline-cli. The UCI front end is tested on the built
// program (tests/cli).
TEST(XqwlightCliPerft, CountsWithTheEngineRules) {
    // The start position in the game's grid: row 0 is red's back rank.
    FenPosition start;
    for (auto& row : start.cells) {
        row.fill(EMPTY_GRID);
    }
    const int back[9] = {PIECE_XE, PIECE_MA, PIECE_BO, PIECE_XI, PIECE_TUONG,
                         PIECE_XI, PIECE_BO, PIECE_MA, PIECE_XE};
    for (int col = 0; col < 9; ++col) {
        start.cells[0][col] = uniqueTypeOf(back[col], COLOR_RED);
        start.cells[9][col] = uniqueTypeOf(back[col], COLOR_GREEN);
    }
    for (int col : {1, 7}) {
        start.cells[2][col] = uniqueTypeOf(PIECE_PHAO, COLOR_RED);
        start.cells[7][col] = uniqueTypeOf(PIECE_PHAO, COLOR_GREEN);
    }
    for (int col = 0; col < 9; col += 2) {
        start.cells[3][col] = uniqueTypeOf(PIECE_TOT, COLOR_RED);
        start.cells[6][col] = uniqueTypeOf(PIECE_TOT, COLOR_GREEN);
    }
    EXPECT_EQ(cli::perftXqwlight(start, 3), 79666u);
    start.redToMove = false;
    EXPECT_EQ(cli::perftXqwlight(start, 2), 1920u);
    start.cells[4][4] = uniqueTypeOf(PIECE_TUONG, COLOR_RED);
    EXPECT_EQ(cli::perftXqwlight(start, 1), std::nullopt);
}
