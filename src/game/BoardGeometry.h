#pragma once

#include <array>

// Pixel centres of the cells on each of the six board images (skins 1-6; index 0 is
// unused). x = COLUMN_X[skin][col]; y = image height - ROW_Y[skin][row].
constexpr int SKIN_COUNT = 6;

constexpr std::array<std::array<int, 9>, SKIN_COUNT + 1> COLUMN_X = {{
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {131, 278, 425, 573, 720, 867, 1014, 1162, 1309},
    {92, 249, 406, 563, 720, 876, 1032, 1189, 1345},
    {128, 276, 424, 572, 720, 868, 1016, 1164, 1312},
    {128, 276, 424, 572, 720, 868, 1016, 1164, 1312},
    {132, 279, 426, 573, 720, 867, 1014, 1161, 1308},
    {87, 245, 403, 561, 719, 877, 1035, 1193, 1351},
}};

constexpr std::array<std::array<int, 10>, SKIN_COUNT + 1> ROW_Y = {{
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1454, 1307, 1160, 1013, 866, 718, 571, 424, 277, 129},
    {1514, 1357, 1200, 1043, 886, 729, 572, 415, 258, 101},
    {1501, 1348, 1194, 1040, 886, 732, 578, 424, 270, 115},
    {1501, 1348, 1194, 1040, 886, 732, 578, 424, 270, 115},
    {1462, 1315, 1169, 1022, 876, 728, 581, 435, 288, 141},
    {1531, 1372, 1213, 1054, 895, 736, 577, 418, 259, 100},
}};

// A skin outside 1-6 reads the tables of skin 1 rather than past their end.
constexpr int geometrySkin(int skin) {
    return skin >= 1 && skin <= SKIN_COUNT ? skin : 1;
}

// How far the pieces sit from the cell centres on the skin's board image; only skin 1 has
// an offset.
constexpr float pieceOffsetFor(int skin) {
    return skin == 1 ? 7.0f : 0.0f;
}
