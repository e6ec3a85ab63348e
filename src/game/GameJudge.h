#pragma once

#include "game/BoardGrid.h"
#include "game/Move.h"
#include "game/PlyThreat.h"
#include "game/Rules.h"
#include "game/Ruling.h"

#include <cstdint>
#include <vector>

// The judge of a game's end by the rules players know (the Asian rules of repetition, the
// move limit, bare material). It follows the game ply by ply: push(move) after every move,
// pop() on every take-back; after each push it answers the ruling, if any, and the warning
// one repetition before a ruling. Because its memory is the move list itself, a game
// replayed into a fresh judge (a saved game resumed mid-cycle) is judged the same.
//
// - Repetition: the position after the move (same pieces, same side to move) stands for
//   the third time since the last capture. The moves between its first and third
//   occurrence are weighed per side: a side that gave check with every move loses
//   (perpetual check; both sides so: mutual check, a draw); a side whose every move was a
//   check or a chase (PlyThreat), with one and the same enemy piece chased by all its
//   chasing moves, loses (perpetual chase), unless the other side perpetually checks (the
//   checker must give way, and loses) or chases too (a draw); otherwise a draw.
// - The warning: the position stands for the second time; warning() is the ruling that the
//   same cycle once more would bring.
// - The move limit: 120 plies (60 moves by each side) without a capture: a draw.
// - No material: neither side has a chariot, horse, cannon or soldier: a draw.
// A repetition is judged before the move limit and bare material.
//
// Moves must be legal moves of the side to move; the judge does not check that beyond
// refusing a move whose from-cell is empty or off the board. Cost: a push weighs its move
// (PlyThreat, quiet moves only) and looks back over the keys since the last capture (at
// most 120 words). Not thread-safe.
class GameJudge {
public:
    static constexpr int QUIET_PLY_LIMIT = 120;

    GameJudge();
    GameJudge(const TypeGrid& grid, int sideToMove);

    void reset(const TypeGrid& grid, int sideToMove);
    // Plays the move and judges the position it reaches (ruling(), warning()). Returns
    // false, changing nothing, when a cell is off the board or the from-cell is empty.
    bool push(Move move);
    // Takes back the last move pushed (nothing when none).
    void pop();

    Ruling ruling() const;
    // None, or the ruling a repetition of the current cycle would bring.
    Ruling warning() const;

    int plies() const { return static_cast<int>(entries.size()); }
    int quietPlies() const { return quiet.back(); }
    int sideToMove() const { return side; }
    // The position now.
    const Rules& rules() const { return position; }

private:
    struct Entry {
        Move move;
        Rules::Square from;
        Rules::Square to;
        int mover; // PIECE_COLOR
        int captured;
        std::uint8_t capturedId;
        Ruling ruling;
        Ruling warning;
        PlyThreat threat; // of a quiet move
    };

    void judge(Entry& entry);
    // The ruling of the repetition whose cycle runs from position `first` to now.
    Ruling weighCycle(int first);

    Rules position;
    PlyThreat::PieceIds ids{};
    int side = COLOR_RED;
    int material = 0;                // chariots, horses, cannons and soldiers on the board
    std::vector<Entry> entries;      // one per ply
    std::vector<std::uint64_t> keys; // keys[k]: the position after k plies
    std::vector<int> quiet;          // quiet[k]: plies without capture before position k
    Ruling startRuling;
};
