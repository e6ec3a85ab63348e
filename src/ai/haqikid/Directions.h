#pragma once

#include "ai/haqikid/Tables.h"

#include <array>
#include <cstdint>

// The step lists of the move generator. For piece kind k of side index i (0 for side 16)
// on square s, firstDirTab[(2k + i) * SQUARES + s] is where its list begins in the two
// parallel lists: steps[n] is a step and block[n] the offset of the square that must be
// empty for it (0: none); a step of 0 ends the list. Chariots and cannons repeat their step.
// Interior squares list their directions in a fixed order (see Directions.cpp); near the
// edges the off-board directions are left out.
namespace haqikid {

inline constexpr int DIRECTION_LIST_SIZE = 12000;

struct DirectionTables {
    std::array<std::int8_t, DIRECTION_LIST_SIZE> steps{};
    std::array<std::int8_t, DIRECTION_LIST_SIZE> block{};
    std::array<std::uint16_t, 2 * KINDS * SQUARES> firstDirTab{};
};

extern const DirectionTables Directions;

constexpr int firstDir(int piece) {
    return (2 * kindOf(piece) + (piece >> 5)) * SQUARES;
}

} // namespace haqikid
