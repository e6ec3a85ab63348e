#pragma once

// Piece kinds, colours and identities. The numbers are fixed: they index the image and
// start-layout tables, fill the rules grid and travel in saved games.
enum PIECE_TYPE : int {
    PIECE_XE = 0,    // chariot
    PIECE_PHAO = 1,  // cannon
    PIECE_MA = 2,    // horse
    PIECE_TUONG = 3, // general
    PIECE_XI = 4,    // advisor
    PIECE_BO = 5,    // elephant
    PIECE_TOT = 6,   // soldier
};

enum PIECE_COLOR : int {
    COLOR_GREEN = 0,
    COLOR_RED = 1,
};

// A cell of the rules grid: a red piece is its kind, a green piece its kind + 7.
enum UNIQUE_PIECE_TYPE : int {
    RED_XE = 0,
    RED_PHAO = 1,
    RED_MA = 2,
    RED_TUONG = 3,
    RED_XI = 4,
    RED_BO = 5,
    RED_TOT = 6,
    GREEN_XE = 7,
    GREEN_PHAO = 8,
    GREEN_MA = 9,
    GREEN_TUONG = 10,
    GREEN_XI = 11,
    GREEN_BO = 12,
    GREEN_TOT = 13,
    EMPTY_GRID = 14,
};

constexpr int PIECE_TYPE_COUNT = 7;

constexpr int uniqueTypeOf(int type, int color) {
    return color == COLOR_RED ? type : type + PIECE_TYPE_COUNT;
}
// Kind and colour of a non-empty identity.
constexpr int typeOfUnique(int unique) {
    return unique % PIECE_TYPE_COUNT;
}
constexpr int colorOfUnique(int unique) {
    return unique < PIECE_TYPE_COUNT ? COLOR_RED : COLOR_GREEN;
}
