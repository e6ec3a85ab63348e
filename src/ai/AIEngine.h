#pragma once

#include <string>

// A computer opponent as the robot drives it. Moves are in the engine frame: rows 0-9
// with row 9 the back rank of the side that moved first, columns 0-8. The engines keep
// their real state in static storage, so an implementation holds no data; only one
// thread may call into the engines at a time (the robot's mutex sees to that).
// Every int result is 0 and nobody reads it.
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
    // Asks a search running on another thread to end soon; its move is no longer wanted
    // (the robot has been stopped). Safe from any thread. By default the search runs out.
    virtual void cancelSearch() {}
};
