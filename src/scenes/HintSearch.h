#pragma once

#include "ai/PositionAnalyst.h"
#include "game/Game.h"
#include "game/Move.h"

#include <memory>
#include <optional>
#include <string>

// The hint of a play screen: the best move for the side to move, searched beside the game
// (PositionAnalyst, on its worker) within about a second, and the count of hints shown in
// this game. Main thread only.
class HintSearch {
public:
    // Wall-clock time of one hint search, in milliseconds.
    static constexpr int kMoveTimeMs = 800;
    // Deep enough for the time to end the search.
    static constexpr int kMaxDepth = 60;

    // Starts a search of the game's position; ignored (false) while one runs for the same
    // position.
    bool ask(const Game& game);
    // The hinted move, once, when its search has ended on the position `game` still holds;
    // every move found counts as a hint used.
    std::optional<Move> poll(const Game& game);
    // Drops the search in progress (the position changed).
    void cancel();
    bool isSearching() const { return analyst && analyst->isSearching(); }
    int used() const { return hintsUsed; }

private:
    std::unique_ptr<PositionAnalyst> analyst;
    std::string askedFen;
    int hintsUsed = 0;
};
