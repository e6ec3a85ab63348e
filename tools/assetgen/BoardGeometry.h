#pragma once

#include <cmath>

// Pixel geometry of the six board skins: the centre of cell (column c, row r) lies at
// x = COLUMN_X[s][c] and, measured down from the image's top edge, y = ROW_Y[s][r].
// The board art is drawn through exactly these points. Index 0 is unused (skins are 1-6).
namespace assetgen {

inline constexpr int kSkinCount = 6;
inline constexpr int kBoardWidth = 1440;

inline constexpr int COLUMN_X[kSkinCount + 1][9] = {
    {},
    {131, 278, 425, 573, 720, 867, 1014, 1162, 1309},
    {92, 249, 406, 563, 720, 876, 1032, 1189, 1345},
    {128, 276, 424, 572, 720, 868, 1016, 1164, 1312},
    {128, 276, 424, 572, 720, 868, 1016, 1164, 1312},
    {132, 279, 426, 573, 720, 867, 1014, 1161, 1308},
    {87, 245, 403, 561, 719, 877, 1035, 1193, 1351},
};

inline constexpr int ROW_Y[kSkinCount + 1][10] = {
    {},
    {1454, 1307, 1160, 1013, 866, 718, 571, 424, 277, 129},
    {1514, 1357, 1200, 1043, 886, 729, 572, 415, 258, 101},
    {1501, 1348, 1194, 1040, 886, 732, 578, 424, 270, 115},
    {1501, 1348, 1194, 1040, 886, 732, 578, 424, 270, 115},
    {1462, 1315, 1169, 1022, 876, 728, 581, 435, 288, 141},
    {1531, 1372, 1213, 1054, 895, 736, 577, 418, 259, 100},
};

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
