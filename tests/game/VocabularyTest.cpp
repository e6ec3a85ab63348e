#include "game/BoardGeometry.h"
#include "game/BoardGrid.h"
#include "game/Cuti.h"
#include "game/GameMode.h"
#include "game/ImageNames.h"
#include "game/PieceType.h"
#include "game/StartLayout.h"

#include <gtest/gtest.h>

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
            pieces += kind != -1;
        }
    }
    EXPECT_EQ(pieces, 16);
    EXPECT_EQ(START_LAYOUT[0][4], PIECE_TUONG);
    EXPECT_EQ(START_LAYOUT[2][7], PIECE_PHAO);
}

TEST(Vocabulary, Geometry) {
    EXPECT_EQ(COLUMN_X[3], COLUMN_X[4]);
    EXPECT_EQ(ROW_Y[3], ROW_Y[4]);
    EXPECT_EQ(COLUMN_X[1][4], 720);
    EXPECT_EQ(ROW_Y[1][0], 1454);
    EXPECT_EQ(ROW_Y[1][9], 129);
    EXPECT_EQ(geometrySkin(0), 1);
    EXPECT_EQ(geometrySkin(6), 6);
}

TEST(Vocabulary, EngineFrame) {
    EXPECT_EQ(toEngineRow(2, false), 7);
    EXPECT_EQ(toEngineRow(2, true), 2);
    EXPECT_EQ(toBoardRow(toEngineRow(3, false), false), 3);
}

TEST(Vocabulary, CutiHelpers) {
    EXPECT_EQ(cuti::doubleToString(1), "1");
    EXPECT_EQ(cuti::doubleToString(12), "12");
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
