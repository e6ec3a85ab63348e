#pragma once

#include "ai/haqikid/Tables.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

// The HaQiKiD engine's whole state: one static instance, process-wide, not reentrant.
// The robot serialises every call (its worker searches, the main thread feeds moves only
// while the worker waits); only the stop request may come from another thread at any time.
namespace haqikid {

// Sizes of the static stacks. A search never goes deeper than MAX_LEVEL plies (a node at
// that level is scored statically), so MAX_LEVEL nodes of NODE_SLOTS moves, MAX_LEVEL
// killer pairs and MAX_LEVEL repetition entries above the game's own always suffice.
inline constexpr int MAX_LEVEL = 200;
inline constexpr int NODE_SLOTS = 256;
inline constexpr int MOVE_STACK_SIZE = MAX_LEVEL * NODE_SLOTS;
inline constexpr int REP_STACK_SIZE = 1000;
// The game's part of the repetition stack: when it reaches REP_GAME_LIMIT entries the
// oldest are dropped, keeping the newest REP_GAME_KEEP (a repetition further back than
// that is no longer seen).
inline constexpr int REP_GAME_LIMIT = REP_STACK_SIZE - MAX_LEVEL - 8;
inline constexpr int REP_GAME_KEEP = 400;

inline constexpr std::uint64_t DEADLINE_POLL = 1024; // nodes between two deadline checks
inline constexpr int ZOB_SIZE = 1024; // 900 words in the windows, the rest for odd setups
inline constexpr std::uint32_t START_HASH_KEY = 89556;

// A move: bits 0..7 destination square, 8..15 source square, 24..31 sort key.
using Move = std::uint32_t;
constexpr int moveFrom(Move m) {
    return (m >> 8) & 255;
}
constexpr int moveTo(Move m) {
    return m & 255;
}
constexpr Move makeMove(int from, int to) {
    return static_cast<Move>(from << 8 | to);
}

struct State {
    // Board and pieces.
    std::array<std::uint8_t, BOARD_SIZE> bord{};
    std::array<std::uint8_t, 48> pos{};
    std::uint32_t materialIndex = START_MATERIAL_INDEX;
    // Value tables built at start-up: PST[piece][square] and the hash words.
    std::array<std::array<std::uint8_t, SQUARES>, 48> PST{};
    std::array<std::int32_t, ZOB_SIZE> Zob{};
    std::array<int, 48> zobBase{};

    // Game state.
    int Side = SIDE_FIRST;
    Move gameMove = 0;
    int GamePtr = 0;
    int difEval = 0;
    std::uint32_t hashKeyL = START_HASH_KEY;
    int revMovCnt = 0;
    std::array<std::uint32_t, REP_STACK_SIZE> repStack{};
    std::array<std::uint8_t, REP_STACK_SIZE> repCheck{};
    int repSP = REP_STACK_SIZE;
    char moveText[16]{};
    int initDone = 0;

    // Search state.
    int stm = SIDE_FIRST;
    int level = 0;
    std::uint64_t nodeCnt = 0;
    std::array<std::array<Move, 2>, MAX_LEVEL + 1> killer{};
    std::array<Move, MOVE_STACK_SIZE> moveStack{};
    int moveSP = 0;
    int Randomize = 1;
    Move rootMove = 0;     // the move the last search chose, 0 when it found none
    int rootScore = 0;     // its score (from the last finished iteration when interrupted)
    bool resigned = false; // the last GenerateNextMove found no move
    int depthReached = 0;  // root iterations of the last search

    // Clock (milliseconds).
    int MaxDepth = 3;
    int MaxTime = 1200000;
    int MaxMoves = 40;
    int MovesLeft = 40;
    std::int64_t TimeLeft = 1200000;
    int TimeInc = 0;
    std::int64_t Ticks = 0;
    std::int64_t tlim = 0;
    std::int64_t tlim2 = 0;

    // The engine's own pseudo-random generator (hash words, root noise), so that other
    // engines' draws never disturb it and tests can fix its seed.
    std::mt19937 random{1};
    std::atomic<bool> stopRequested{false};
    // A stop flag owned by the caller (the robot), polled like stopRequested; null for none.
    const std::atomic<bool>* stopFlag = nullptr;
    // A hard deadline on the steady clock (nowMs), looked at every DEADLINE_POLL nodes
    // anywhere in the tree; 0 means none. The game never sets it (its clock is checked at
    // the root only); the command-line front end does, for movetime and its clock.
    std::int64_t deadlineMs = 0;
    // A node budget, checked like the deadline; 0 means none. The game never sets it.
    std::uint64_t nodeLimit = 0;
    // The root moves to choose from (from << 8 | to); empty means all. The game never
    // sets it.
    std::vector<Move> rootMoves;
    // Set once the deadline or a stop request has cut the running search short: every
    // node then returns at once and the root keeps the last finished iteration's move.
    bool interrupted = false;
    // Called at the root after every finished iteration (depth, score, best move); an
    // iteration cut short by a stop or the deadline is not reported. The command-line
    // front end reports progress through it. Empty in the game.
    std::function<void(int, int, Move)> onRootIteration;

    int draw() { return static_cast<int>(random() >> 1); } // 0..2^31-1, like rand()
    std::uint8_t& at(int s) { return bord[BOARD_OFFSET + s]; }
    std::uint8_t at(int s) const { return bord[BOARD_OFFSET + s]; }
    std::int32_t zobrist(int piece, int s) const { return Zob[zobBase[piece] + s]; }
};

extern State S;

// Milliseconds of elapsed real time (a monotonic clock, so that a change of the system
// time cannot make the budget jump).
std::int64_t nowMs();

// Board operations shared by the game moves, the search and perft.
bool StupidInCheck(int side, int kingSquare);
int Evaluate(int side);
int kingFileTerm(); // seen from side 16

// Fills the node's slots around mid: captures downward from mid, quiet moves upward.
// Returns false, with the list incomplete, when a capture of the enemy king is found.
bool generateMoves(int side, Move* mid, Move*& firstCapture, Move*& endQuiet, bool capturesOnly);

// The in-check test from the last move (side to move's king) and the test whether that
// move left the mover's own king capturable.
bool checkedByLastMove(int side, int from, int to);
bool lastMoveIllegal(int side, int from, int to);

// Plays the game move in S.gameMove (repetition stack, side, counters).
void MakeMove();

// A position placed piece by piece: cells[row][col] is -1 for empty or kind + 7 * side
// (side 0 moves first). Pieces take their side's slots of their kind in order; returns
// false, leaving a fresh game position, when a kind has more pieces than slots, a king is
// missing, or the side to move could capture the other king.
using Cells = std::array<std::array<int, 9>, 10>;
bool setupPosition(const Cells& cells, bool firstSideToMove);

// Plays m on the board alone (no game state), asks StupidInCheck for the mover's king and
// takes the move back: true when m does not leave side's king attacked.
bool keepsKingSafe(int side, Move m);

// Leaf count of the engine's generator filtered by StupidInCheck.
std::uint64_t perft(int depth);

// The low hash key after move m on the current position.
inline std::uint32_t keyAfter(Move m) {
    const int f = moveFrom(m);
    const int t = moveTo(m);
    const int a = S.at(f);
    const int b = S.at(t);
    return S.hashKeyL ^
           static_cast<std::uint32_t>(S.zobrist(a, f) ^ S.zobrist(a, t) ^ S.zobrist(b, t));
}

// What a reversible move reaching key does to the repetition rule, given the count of
// reversible plies before it and whether the side to move is in check: no repetition, a
// draw (both or neither side checked throughout), a loss (only the mover kept checking),
// or a repetition that is searched on (only the opponent kept checking).
enum class Repetition { None, Draw, Lost, SearchOn };
Repetition repetition(std::uint32_t key, int prevCount, int inCheck);

// Descending order of move values, for the sort of the best quiet moves.
bool comp(Move a, Move b);

// A search from the game position with the limits now in S (MaxDepth, tlim, tlim2): the
// chosen move goes to S.rootMove (0 when there is none), nothing is played. Returns the
// root score.
int rootSearch();

// The recursive search; depth 1000 marks the root (Search.cpp).
int Search(int alpha, int beta, Move lastMove, int mode, int depth);

} // namespace haqikid
