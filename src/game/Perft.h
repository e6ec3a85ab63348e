#pragma once

#include "game/RulesPerft.h"

#include <cstdint>
#include <vector>

class Board;
class Hand;

// The perft walk on a board's position: the board's own rules, run on the rules core
// from the board's grid (the legal filter that checkCanMove applies). The board is not
// changed.
std::uint64_t perft(Board& board, Hand* toMove, int depth);
// The leaf count under each legal move of the side to move (depth >= 1).
std::vector<DivideEntry> divide(Board& board, Hand* toMove, int depth);
