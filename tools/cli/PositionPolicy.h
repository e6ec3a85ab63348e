#pragma once

#include "game/Fen.h"

#include <string>

namespace cli {

// The placements riverline-cli and its UCI engines accept, the same for every rule set:
// each general inside its palace, advisors and elephants on the points they can reach,
// generals not facing each other on an open file, and the side that is not to move not
// in check. Soldiers may stand anywhere on the board (they move alike under every rule
// set). False and a message naming the fault otherwise.
bool checkPlayable(const FenPosition& position, std::string& error);

} // namespace cli
