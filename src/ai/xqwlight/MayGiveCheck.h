#pragma once

#include "ai/xqwlight/Position.h"

// A test of a quiet move cheaper than making it: the timed search prunes quiet moves that
// do not check near the frontier and makes only those that might.
namespace xqwlight {

// False only when the quiet move mv of the side to move cannot check the other king: a
// check needs the mover's own attack from its new square (on the king's file or rank, or a
// horse's jump from it), a line opened or a cannon's screen made through one of the two
// squares on the king's file or rank, or a horse's leg freed beside the king.
bool MayGiveCheck(const PositionStruct& pos, int mv);

} // namespace xqwlight
