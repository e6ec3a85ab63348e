#pragma once

#include "ai/xqwlight/Position.h"

#include <cstdint>

// The move order of one node of the timed search, produced lazily in stages: the hash
// move, captures that do not lose material (most valuable victim first, cheapest attacker
// first), the two killers, the quiet moves (the counter move first, then by history), and
// last the losing captures.
namespace xqwlight {

class MovePicker {
public:
    enum Stage : std::uint8_t { HASH, GOOD_CAPTURES, KILLER1, KILLER2, QUIETS, BAD_CAPTURES, DONE };

    MovePicker(const PositionStruct& pos, const int* history, int hashMove, const int killers[2],
               int counterMove = 0);

    // The next pseudo-legal move (the caller's MakeMove checks the king), 0 when done.
    int Next();
    Stage stage() const { return stage_; }

    struct Scored {
        int move;
        int score;
    };
    // A capture's place in the order: the most valuable victim first, then the cheapest
    // attacker.
    static int CaptureScore(const PositionStruct& pos, int mv);
    // One step of a selection sort: the best-scored move from `index` on, moved to `index`
    // (which then advances); 0 when the list is done.
    static int TakeBest(Scored* list, int count, int& index);

private:
    void GenerateCaptures();
    int NextGoodCapture();
    void GenerateQuiets();

    const PositionStruct& pos_;
    const int* history_;
    int hashMove_;
    int killers_[2];
    int counterMove_;
    Stage stage_ = HASH;
    bool generated_ = false;
    Scored moves_[MOVE_LIST_CAPACITY];
    int count_ = 0;
    int index_ = 0;
    Scored bad_[MOVE_LIST_CAPACITY];
    int badCount_ = 0;
    int badIndex_ = 0;
};

} // namespace xqwlight
