/*
 * Holds the fixed table of board and piece skins and looks one up by its number.
 */
#include "Theme.h"

namespace assetgen {

namespace {

// Entries are filled by position, so their order must follow the members of Theme; swapping two
// colours would still compile. The last number, the grain, has an effect in fillMaterial for wood
// alone.
const Theme kThemes[] = {
    {"classic wood", Material::Wood, rgb(224, 172, 104), rgb(176, 114, 54), rgb(240, 200, 140),
     rgb(72, 38, 16), rgb(110, 58, 24), rgb(246, 230, 190), rgb(226, 196, 140), rgb(168, 104, 50),
     rgb(102, 58, 24), 1.0},
    {"light maple", Material::Wood, rgb(242, 218, 172), rgb(218, 184, 132), rgb(252, 236, 204),
     rgb(128, 86, 52), rgb(196, 150, 98), rgb(255, 250, 234), rgb(238, 222, 186),
     rgb(204, 160, 104), rgb(150, 108, 62), 0.6},
    {"rosewood", Material::Wood, rgb(118, 48, 32), rgb(78, 28, 18), rgb(148, 70, 44),
     rgb(236, 204, 146), rgb(60, 20, 12), rgb(244, 226, 196), rgb(218, 190, 150), rgb(96, 38, 24),
     rgb(58, 20, 12), 1.4},
    {"jade", Material::Jade, rgb(146, 196, 160), rgb(86, 146, 108), rgb(206, 232, 208),
     rgb(26, 76, 52), rgb(52, 104, 76), rgb(244, 248, 236), rgb(206, 226, 204), rgb(84, 136, 100),
     rgb(44, 88, 62), 1.0},
    {"stone", Material::Stone, rgb(178, 176, 170), rgb(122, 120, 118), rgb(218, 216, 210),
     rgb(40, 40, 46), rgb(84, 82, 80), rgb(240, 236, 226), rgb(206, 200, 188), rgb(116, 112, 106),
     rgb(70, 68, 64), 1.0},
    {"parchment", Material::Paper, rgb(246, 222, 186), rgb(226, 190, 140), rgb(252, 236, 210),
     rgb(58, 38, 28), rgb(241, 203, 157), rgb(252, 240, 214), rgb(232, 206, 164), rgb(150, 88, 46),
     rgb(96, 54, 26), 1.0},
};

} // namespace

const Theme& theme(int skin) {
    // Skins count from 1 and wrap after six: 1 and 7 both give the first entry. The number must be
    // at least 1, as a smaller one can give a negative index. The reference points into the static
    // table and stays valid.
    return kThemes[(skin - 1) % 6];
}

} // namespace assetgen
