#pragma once

#include "game/Move.h"

#include <string>
#include <string_view>

// Moves as the engines' text: ICCS ("h2e2"), files a-i from red's left, ranks 0-9 from
// red's back rank. With a position set up from a FEN, red is the side that moved first, so
// the text reads the same in both engines and on the board grid.
namespace enginetext {

std::string iccsOf(const Move& move);
// Move::none() when the text is not four ICCS characters.
Move moveOfIccs(std::string_view text);

} // namespace enginetext
