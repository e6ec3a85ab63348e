#pragma once

#include "ai/xqwlight/Position.h"

// Static exchange evaluation: what a capture wins or loses once both sides have taken
// back and forth on its square with their least valuable attackers, either side free to
// stop. Pins are not looked at; lines opened by a capture (a chariot behind a chariot, a
// new cannon screen) are. The timed search orders and prunes captures by it.
namespace xqwlight {

// Exchange worth of a piece kind (KIND_* order) in centipawns.
inline constexpr int ExchangeValue[PIECE_KINDS] = {5000, 200, 200, 400, 900, 450, 100};

inline int ExchangeValueOf(int pc) {
    return pc == 0 ? 0 : ExchangeValue[pc & 7];
}

// The exchange balance of the move mv of the side to move (a capture or not), in
// centipawns from the mover's view.
int StaticExchange(const PositionStruct& pos, int mv);

} // namespace xqwlight
