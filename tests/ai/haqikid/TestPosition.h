#pragma once

#include "ai/haqikid/HaQiKiD.h"
#include "ai/haqikid/Notation.h"
#include "ai/haqikid/State.h"

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

inline bool setupFen(std::string_view fen) {
    return haqikid::setupFromFen(fen);
}

// A fresh engine game with a fixed generator, so that searches repeat exactly.
inline void freshGame(std::uint32_t seed = 7) {
    HaQiKiD_InitEngine();
    HaQiKiD_InitGame();
    HaQiKiD_SetRandomSeed(seed);
}

// The static value the search starts a node with, for the side to move.
inline int staticValue() {
    return haqikid::S.difEval + haqikid::Evaluate(haqikid::S.Side) + 3;
}
