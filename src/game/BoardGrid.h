#pragma once

#include "game/Cell.h"

#include <array>

// The board: 10 rows of 9 cells, row 0 at the bottom (red), column 0 at the left.
constexpr int BOARD_ROWS = 10;
constexpr int BOARD_COLS = 9;

// The rules grid holds UNIQUE_PIECE_TYPE values, indexed [row][col].
using TypeGrid = std::array<std::array<int, BOARD_COLS>, BOARD_ROWS>;

constexpr bool isOnBoard(int col, int row) {
    return col >= 0 && col < BOARD_COLS && row >= 0 && row < BOARD_ROWS;
}

// The cell seen from the other side of the board: the board turned round (a rotation, not
// a mirror, so each side's files still count from its own right).
constexpr Cell turnedRound(Cell cell) {
    return Cell{BOARD_COLS - 1 - cell.col, BOARD_ROWS - 1 - cell.row};
}
