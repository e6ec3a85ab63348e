#pragma once

#include "game/Iccs.h"

#include <cstdint>
#include <vector>

class Board;
class Hand;

// Counts the leaves of the legal-move tree by walking the board's own legal-move map:
// checkCanMove, each move made as a trial move and taken back with revertGameState.
// A side without a legal move has no children. The board ends as it started (up to the
// order of the hands' lists); its legal-move map is left to the walk's last node.
std::uint64_t perft(Board& board, Hand* toMove, int depth);

struct DivideEntry {
    IccsMove move;
    std::uint64_t count;
};
// The leaf count under each legal move of the side to move (depth >= 1), in the order the
// board lists them.
std::vector<DivideEntry> divide(Board& board, Hand* toMove, int depth);
