#pragma once

#include "game/Fen.h"
#include "game/Move.h"

#include <chrono>
#include <string>
#include <vector>

namespace external {

// What a player's engine is asked and what comes back. Plain values, copied between the
// caller's thread and the worker.

// How to start the engine and how long to wait for it.
struct EngineSettings {
    // The program (a path) and its arguments; run without a shell.
    std::vector<std::string> command;
    // For "uci" to be answered by "uciok", and "isready" by "readyok".
    std::chrono::milliseconds startTimeout{5000};
    // Past a search's time limit, how long the engine may take to name its move before it
    // is stopped, and then killed as hung.
    std::chrono::milliseconds grace{1500};
    // The time limit of a search given by depth alone.
    std::chrono::milliseconds depthTimeout{60000};
    // After a failed start, how long searches fail at once with the same reason before
    // the next start is tried (an engine that hangs at start must not cost every move).
    std::chrono::milliseconds retryAfter{30000};
};

struct SearchRequest {
    FenPosition start;
    std::vector<Move> moves; // played from start; the search is for the position after them
    int movetimeMs = 0;      // 0: no time limit (then depth must be set)
    int depth = 0;           // 0: no depth limit
};

// A score from red's view: centipawns, or moves to mate (positive: red mates).
struct Score {
    bool known = false;
    bool mate = false;
    int value = 0;
};

enum class SearchStatus {
    Ok,          // best is the engine's move (none when the side to move has no move)
    Stopped,     // ended early by stop() or a newer search; best is what was found so far
    Cancelled,   // replaced by a newer search, or the engine closed, before it began: no move
    StartFailed, // the engine could not be started or did not speak UCI
    Hung,        // it did not answer in time and was killed
    Crashed,     // it died during the search
    IllegalMove, // it named a move the side to move cannot play
    Garbage,     // its answer was not a move at all
    BadRequest,  // the request's moves are not a legal game from its start
};

// Whether the status leaves a move to play (none only when the side to move has none).
inline bool hasMove(SearchStatus status) {
    return status == SearchStatus::Ok || status == SearchStatus::Stopped;
}

struct SearchReport {
    SearchStatus status = SearchStatus::StartFailed;
    Move best = Move::none();
    int depth = 0;
    Score score;
    std::vector<Move> line; // the principal variation, legal moves only, best first
    // For the player when something went wrong: what the engine did.
    std::string problem;
    // The engine was started again after it died or hung (and is ready for the next search).
    bool restarted = false;
};

const char* statusName(SearchStatus status);

} // namespace external
