#pragma once

#include "game/Rules.h"

#include <cstdint>

// Zobrist keys of positions on the rules' mailbox: one word per piece identity and square,
// one for green to move. A position's key is the xor of the words of its pieces (and of the
// side word when green moves), so a move updates it with three xors. The words are fixed at
// compile time, so keys are the same in every run.
namespace positionkey {

std::uint64_t piece(int unique, Rules::Square square);
std::uint64_t greenToMove();
// The key of the whole position.
std::uint64_t of(const Rules& rules, int sideToMove);

} // namespace positionkey
