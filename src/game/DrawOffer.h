#pragma once

#include "ai/SearchRequest.h"

// The computer's answer to a draw offered by the player: it takes the draw when the game
// has gone past move 20 (40 plies) and its own search finds its position no better than
// level. The search is of the position with the player to move, so its score is the
// player's: the computer's is the opposite.
namespace drawoffer {

constexpr int MIN_PLIES = 40;

bool computerAccepts(int plies, const SearchReport& playersSearch);

} // namespace drawoffer
