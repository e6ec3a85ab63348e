#pragma once

#include "game/BoardGeometry.h"

#include <cmath>

// Pixel geometry of the six board skins: the centre of cell (column c, row r) lies at
// x = COLUMN_X[s][c] and, measured down from the image's top edge, y = ROW_Y[s][r].
// The board art is drawn through exactly these points. Index 0 is unused (skins are 1-6).
namespace assetgen {

inline constexpr int kSkinCount = SKIN_COUNT;
inline constexpr int kBoardWidth = 1440;

// The tables are the game's own, so the art and the board agree to the pixel.
using ::COLUMN_X;
using ::ROW_Y;

// The board image leaves below row 0 the same margin as above row 9:
// H = ROW_Y[s][0] + ROW_Y[s][9].
constexpr int boardHeight(int skin) {
    return ROW_Y[skin][0] + ROW_Y[skin][9];
}

// Mean distance between neighbouring columns.
constexpr double cellSpacing(int skin) {
    return (COLUMN_X[skin][8] - COLUMN_X[skin][0]) / 8.0;
}

// Piece images are square, their disc about 0.95 of the cell spacing.
inline int pieceSize(int skin) {
    return int(std::lround(0.95 * cellSpacing(skin)));
}

} // namespace assetgen
