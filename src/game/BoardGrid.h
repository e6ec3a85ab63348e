#pragma once

#include <array>

// The board: 10 rows of 9 cells, row 0 at the bottom (red), column 0 at the left.
constexpr int BOARD_ROWS = 10;
constexpr int BOARD_COLS = 9;

// The rules grid holds UNIQUE_PIECE_TYPE values, indexed [row][col].
using TypeGrid = std::array<std::array<int, BOARD_COLS>, BOARD_ROWS>;

constexpr bool isOnBoard(int col, int row) {
    return col >= 0 && col < BOARD_COLS && row >= 0 && row < BOARD_ROWS;
}
