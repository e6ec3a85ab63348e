#pragma once

#include "ai/external/RulesLine.h"
#include "game/Fen.h"
#include "game/Move.h"

#include <string>
#include <vector>

// Whether move is legal after the moves played from start; false as well when one of those
// moves is not legal.
inline bool legalAfter(const FenPosition& start, const std::vector<Move>& moves, const Move& move) {
    external::RulesLine line(start);
    for (const Move& m : moves) {
        if (!line.play(m)) {
            return false;
        }
    }
    return line.isLegal(move);
}

// The same from the start position.
inline bool legalAfter(const std::vector<Move>& game, const Move& move) {
    FenPosition start;
    std::string error;
    parseFen(START_FEN, start, error);
    return legalAfter(start, game, move);
}
