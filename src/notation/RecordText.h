#pragma once

#include "notation/GameRecord.h"

#include <string>
#include <string_view>
#include <vector>

// Text a player pastes or opens as a game: a PGN (one game or more), a bare move list in
// any of the four notations ("1. C2.5 H8+7 2. H2+3", "h2e2 h9g7"), or a FEN, which is a
// game set up at that position with no moves yet. A fault refuses the whole text with a
// message (the PGN reader's, naming the game and the move).
namespace notation {

bool readRecordText(std::string_view text, std::vector<GameRecord>& games, std::string& error);

} // namespace notation
