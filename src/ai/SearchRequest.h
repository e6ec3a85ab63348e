#pragma once

#include "game/Move.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SearchReport;

// A search of a given position: what hints and analysis ask of an engine. Moves are on the
// board grid (red at the bottom), as everywhere outside the engines.
struct SearchRequest {
    // Placement and side to move in standard xiangqi FEN.
    std::string fen;
    // Moves played since that position, in order.
    std::vector<Move> moves;
    // Iteration limit in plies; 0 leaves the engine's level in force.
    int depth = 0;
    // Wall-clock limit in milliseconds; 0 for none (the depth ends the search).
    int movetimeMs = 0;
    // Node limit; 0 for none. Unlike a time limit it ends the search at the same point on
    // every machine. XQWLight honours it; engines that do not count nodes ignore it.
    std::uint64_t maxNodes = 0;
    // When set, called on the engine's thread after each finished iteration with what the
    // search has found so far (by the engines that search in iterations; others report only
    // at the end).
    std::function<void(const SearchReport&)> onIteration;
};

// What a finished search found. `best` is Move::none() when the side to move has no move,
// when the request could not be set up (`error` says why), or from an engine without this
// search. The score is from the side to move's view, in centipawns, or `mateIn` moves
// (positive: the side to move mates; negative: it is mated).
struct SearchReport {
    Move best = Move::none();
    int scoreCp = 0;
    std::optional<int> mateIn;
    // The principal line from the position, starting with `best` when there is one.
    std::vector<Move> line;
    // Depth of the last finished iteration.
    int depth = 0;
    std::string error;
};
