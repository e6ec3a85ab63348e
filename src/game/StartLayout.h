#pragma once

#include <array>

// One side's set-up, rank 0 = the side's own back rank; entries are PIECE_TYPE values,
// -1 an empty cell. Pieces are created rank by rank, column 0 to 8.
constexpr int START_RANKS = 5;
constexpr std::array<std::array<int, 9>, START_RANKS> START_LAYOUT = {{
    {0, 2, 5, 4, 3, 4, 5, 2, 0},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, 1, -1, -1, -1, -1, -1, 1, -1},
    {6, -1, 6, -1, 6, -1, 6, -1, 6},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1},
}};

// Board rows of the start ranks for HAND_BOTTOM and HAND_TOP.
constexpr std::array<int, START_RANKS> BOTTOM_RANK_ROWS = {0, 1, 2, 3, 4};
constexpr std::array<int, START_RANKS> TOP_RANK_ROWS = {9, 8, 7, 6, 5};
