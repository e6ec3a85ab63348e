#pragma once

#include "ai/haqikid/State.h"

#include <string>
#include <string_view>

// HaQiKiD's move text is ICCS: column letter 'a'..'i', row digit '0'..'9' with '0' the
// back rank of the side that moves first, source then destination.
namespace haqikid {

std::string textOf(Move m);
// 0 when the text is not four valid characters.
Move moveOfText(const std::string& text);
// True when m is a move of the side to move that does not leave its king attacked.
bool isLegal(Move m);

// Sets the engine up from the placement and side fields of a xiangqi FEN (red, upper
// case, is the side that moves first). False when it cannot be placed (setupPosition).
bool setupFromFen(std::string_view fen);

} // namespace haqikid
