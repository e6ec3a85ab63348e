#pragma once

#include "ai/SearchRequest.h"

#include <atomic>
#include <string>

// A computer opponent as the robot drives it. Moves are in the engine frame: rows 0-9
// with row 9 the back rank of the side that moved first, columns 0-8. The engines keep
// their state in static storage, so an implementation holds no data of its own; the robot
// lets one thread at a time call into the engines. The int results are status codes the
// robot does not use (always 0).
class AIEngine {
public:
    virtual ~AIEngine() = default;

    // Strength; the robot passes its AI level + 1.
    virtual int setDifficultyLevel(int level) = 0;
    // Forget the game and set up the initial position.
    virtual int initGame() = 0;
    // Search, play the chosen move on the engine's position and write it out.
    virtual int generateMove(int* r1, int* c1, int* r2, int* c2) = 0;
    // Play the other side's move on the engine's position.
    virtual int onHumanMove(int r1, int c1, int r2, int c2) = 0;
    // The engine's credit text.
    virtual std::string getInfo() = 0;

    // The flag the next searches poll: once it reads true, a search ends at its next check
    // and its move is of no use. Another thread may set it at any time; null for none.
    virtual void setSearchStop(const std::atomic<bool>* stop) { (void)stop; }

    // A time per game move in milliseconds, on the wall clock, in place of the level's
    // depth; 0 goes back to the depth. A timed move answers at once when there is one
    // legal move and never takes longer than the time by more than a few milliseconds.
    virtual void setMoveTime(int ms) { (void)ms; }

    // True for an engine with an instance of its own (no static state shared with other
    // adapters): its calls need not wait for other robots' engines.
    virtual bool hasOwnState() const { return false; }

    // Sets the engine up at the request's position (the FEN, then the moves since) and
    // searches it within the request's limits. The engine's game is that position
    // afterwards. An engine without this search answers with no move.
    virtual SearchReport searchPosition(const SearchRequest& request) {
        (void)request;
        return SearchReport{};
    }
};
