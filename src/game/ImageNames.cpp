/*
 * Builds image file names from piece type, colour and skin numbers.
 */
#include "game/ImageNames.h"

#include "game/Cuti.h"

namespace images {
namespace {
// Indexed by piece type and by colour without a check, so the order must match those values.
const char* const KIND_PREFIX[] = {"xe_", "phao_", "ma_", "tuong_", "xi_", "bo_", "tot_"};
const char* const COLOR_PREFIX[] = {"xanh_", "do_"};
} // namespace

std::string piece(int type, int color, int skin) {
    return std::string(KIND_PREFIX[type]) + COLOR_PREFIX[color] + cuti::doubleToString(skin) +
           ".png";
}

std::string board(int skin) {
    return "chess_board_" + cuti::doubleToString(skin) + ".png";
}

std::string emptySuggestion(int color, int skin) {
    // Colours other than 1 fall back to the first prefix.
    return std::string("empty_") + COLOR_PREFIX[color == 1 ? 1 : 0] + cuti::doubleToString(skin) +
           ".png";
}

} // namespace images
