#pragma once

#include "SetupBoard.h"

#include <string>

namespace contentdb {

// Writes the setup move list that turns the start position into `target` (red to move):
// each target piece is one of the start pieces of its kind and colour, the others are taken
// by pieces of the other colour, moves alternate red, green, ... and end with green, and
// every position on the way is quiet (see SetupBoard.h). Pieces jump straight to where they
// are needed; the replay checks no move rule.
//
// The search is a seeded greedy walk tried with several seeds, so the result is the same
// on every build. Returns false with the fault when no setup was found.
bool buildPuzzleSetup(const Cells& target, std::string& moves, std::string& error);

} // namespace contentdb
