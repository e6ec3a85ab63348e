#pragma once

#include "UciEngine.h"

#include <string>

// The time controls of the xboard protocol turned into one search's limits: "level" (moves
// per session, base time, increment), "st" (seconds per move), "sd" (depth) and the
// "time" the engine has left, in centiseconds.
namespace cli {

class XboardClock {
public:
    // Parses "level MPS BASE INC" (BASE in minutes or minutes:seconds, INC in seconds);
    // false when the numbers are not numbers.
    bool setLevel(const std::string& mps, const std::string& base, const std::string& inc);
    // Seconds per move (fractions allowed); false when not a number.
    bool setMoveTime(const std::string& seconds);
    void setDepth(int depth) { depth_ = depth; }
    // The engine's time left, in centiseconds.
    void setTimeLeft(long long centiseconds) { leftMs_ = centiseconds * 10; }
    // A new game: the clocks start again under the same time control; no depth limit.
    void newGame();
    // The engine moved: one move fewer to the next time control.
    void engineMoved() { ++engineMoves_; }

    // The limits of the engine's next search.
    UciSearchLimits limits() const;

private:
    int movesPerSession_ = 0; // 0: the base time is for the whole game
    long long baseMs_ = 0;
    long long incMs_ = 0;
    long long moveMs_ = 0; // "st"; 0 when not set
    long long leftMs_ = -1;
    int depth_ = 0;
    int engineMoves_ = 0;
};

} // namespace cli
