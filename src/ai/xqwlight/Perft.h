#pragma once

#include "ai/xqwlight/Position.h"

#include <cstdint>

namespace xqwlight {

// Leaf count of the legal-move tree to the given depth, walked with GenerateMoves and
// MakeMove (the engine's own rule code). The position is left as it was found.
std::uint64_t Perft(PositionStruct& pos, int depth);

} // namespace xqwlight
