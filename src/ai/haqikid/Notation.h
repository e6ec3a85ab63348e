#pragma once

#include "ai/haqikid/State.h"

#include <string>

// HaQiKiD's move text is ICCS: column letter 'a'..'i', row digit '0'..'9' with '0' the
// back rank of the side that moves first, source then destination.
namespace haqikid {

std::string textOf(Move m);
// 0 when the text is not four valid characters.
Move moveOfText(const std::string& text);
// True when m is a move of the side to move that does not leave its king attacked.
bool isLegal(Move m);

} // namespace haqikid
