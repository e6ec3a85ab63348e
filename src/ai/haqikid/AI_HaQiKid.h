#pragma once

#include "ai/AIEngine.h"

#include <memory>
#include <string>

// The HaQiKiD engine behind the robot's AIEngine interface. Holds only its move time: the
// engine's state is static and shared by every adapter. Converts between the engine frame (row 9 =
// back rank of the side that moved first) and HaQiKiD's move text, where row digit '0' is
// that back rank: engine row r is the digit '9' - r, column c the letter 'a' + c.
class AI_HaQiKid : public AIEngine {
public:
    // The adapter, with the engine's depth set to 3 and the engine initialised. The caller
    // owns it.
    static std::unique_ptr<AI_HaQiKid> init();

    // level is clamped to 1..10 and becomes the engine's iteration limit (MaxDepth).
    int setDifficultyLevel(int level) override;
    int initGame() override;
    // Writes -3 to all four outputs when the engine resigns (it has no legal move).
    int generateMove(int* r1, int* c1, int* r2, int* c2) override;
    // Out-of-range coordinates are reported on standard output and change nothing.
    int onHumanMove(int r1, int c1, int r2, int c2) override;
    std::string getInfo() override;
    void setSearchStop(const std::atomic<bool>* stop) override;
    // With a move time, generateMove deepens until half the time has passed and abandons
    // the iteration in progress when it is all used up.
    void setMoveTime(int ms) override { moveTimeMs = ms > 0 ? ms : 0; }
    // Iterative deepening to the request's depth (or the level's) on wall time; the engine
    // keeps no principal variation, so the line is the best move alone.
    SearchReport searchPosition(const SearchRequest& request) override;

    // Writes the move text to bytes 8..11 of the engine's moveText and returns it.
    static const char* moveToHaQiKiD(int r1, int c1, int r2, int c2);
    static void HaQiKiDToMove(const char* text, int* r1, int* c1, int* r2, int* c2);

private:
    // The timed game move: plays it and writes its text to moveText, false when there is
    // no legal move.
    bool playTimedMove();

    int moveTimeMs = 0;
};
