#pragma once

#include "ai/xqwlight/Position.h"

// The timed search's evaluation: the position's material-and-placement sum plus what the
// tables cannot see, from the side to move's view. Mobility (a chariot's open lines, a
// horse's unblocked jumps, a cannon's free squares), the guards of each palace against
// the attackers left on the board, and a cannon facing the opposing general with nothing
// in between.
namespace xqwlight {

int TimedEvaluation(const PositionStruct& pos);

} // namespace xqwlight
