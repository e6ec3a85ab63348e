#pragma once

#include "game/Iccs.h"
#include "game/Rules.h"

#include <cstdint>
#include <vector>

// Counts the leaves of the legal-move tree on the rules core: every legal move made and
// taken back on the grid. A side without a legal move has no children. The rules end as
// they started.
std::uint64_t perft(Rules& rules, int colorToMove, int depth);

struct DivideEntry {
    IccsMove move;
    std::uint64_t count;
};
// The leaf count under each legal move of the side to move (depth >= 1), in grid order.
std::vector<DivideEntry> divide(Rules& rules, int colorToMove, int depth);
