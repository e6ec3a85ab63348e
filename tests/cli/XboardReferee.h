#pragma once

#include "CliProcess.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// A small referee for engines that speak the xboard protocol: it starts two of them, sets
// a sudden-death clock, passes each move on after checking it against the rules, keeps
// both clocks and ends the game on a side without a legal move, a repetition, a fault or
// the ply limit.
namespace clitest {

struct XboardPlayerSpec {
    std::string name;
    std::string program;
    std::vector<std::string> args;
    std::vector<std::string> setup; // commands after "new" (options, variant, ...)
};

struct XboardGame {
    enum class End { NoLegalMove, Repetition, PlyLimit, IllegalMove, Refused, NoAnswer, Time };
    std::vector<std::string> moves;
    End end = End::PlyLimit;
    int loser = -1; // 0 red, 1 black, -1 none
    std::string detail;
    // The longest a side took for one move, and the least it had left, in milliseconds.
    std::chrono::milliseconds longest[2] = {};
    long long leastLeftMs[2] = {0, 0};
};

// Plays one game from the start position, red first. baseMs is each side's whole time.
XboardGame playXboardGame(const XboardPlayerSpec& red, const XboardPlayerSpec& black,
                          long long baseMs, int maxPlies);

const char* endName(XboardGame::End end);

} // namespace clitest
