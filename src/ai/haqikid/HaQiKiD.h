#pragma once

#include <cstdint>

// The HaQiKiD engine's exported functions. All of them act on the engine's static state
// and must be called from one thread at a time (HaQiKiD_StopSearch excepted).

// Fills the hash words and marks the engine initialised.
void HaQiKiD_InitEngine();
// A new game at the start position, side 16 (the first mover) to move; resets the clock
// and seeds the engine's generator from the clock.
void HaQiKiD_InitGame();
// Chooses, plays and prints the engine's move; returns the four-character move text. When
// the engine resigns (no legal move) it prints "resign" and leaves the text as it was.
const char* HaQiKiD_GenerateNextMove();
// Parses a move text ("b0c2": column letter and row digit, source then destination) and
// plays it; anything else is reported on standard output and ignored.
void HaQiKiD_OnOpponentMove(const char* text);
void HaQiKiD_DeInitEngine();
void HaQiKiD_SetMaxDepth(int n);

// Seeds the engine's own generator (tests and benchmarks fix it after InitGame).
void HaQiKiD_SetRandomSeed(std::uint32_t seed);
// True when the last GenerateNextMove found no move to play.
bool HaQiKiD_HasResigned();
// Asks a running search to finish at once (any thread); its move is then of no use.
// Cleared by HaQiKiD_InitGame.
void HaQiKiD_StopSearch();
