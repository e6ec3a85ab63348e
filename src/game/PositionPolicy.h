#pragma once

#include "game/Fen.h"

#include <string>

// The placements a game may start from, the same for every rule set and for every reader
// (the command-line tools, their UCI engines, a board set up from a FEN):
// each general inside its palace, advisors and elephants on the points they can reach,
// generals not facing each other on an open file, and the side that is not to move not
// in check. Soldiers may stand anywhere on the board (they move alike under every rule
// set). False and a message naming the fault otherwise.
bool checkPlayable(const FenPosition& position, std::string& error);

// What a game set up by a player may start from: checkPlayable, and besides no more pieces
// of a kind than a side starts with, and soldiers on their own side only on the files they
// start on, on their start rank or one step ahead, one a file. The counts and the soldiers
// are checked first, then checkPlayable.
bool checkReachable(const FenPosition& position, std::string& error);
