#pragma once

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"
#include "notation/MoveList.h"

#include <functional>
#include <vector>

// The move list under the board: numbered pairs, a few to a row, the current move
// highlighted, and rows that scroll so that the current move is always in view. A tap on a
// move reports its ply. The texts are laid out again only when the entries, the current
// move or the rows in view change, so a frame costs only the drawing of the labels.
//
// Names for scripts: the list is MOVE_LIST, a move on screen MOVE_LIST_PLY_<n> (n from 1).
//
// Main thread only.
class MoveListView : public rl::Node {
public:
    static constexpr const char* kName = "MOVE_LIST";
    static constexpr const char* kPlyPrefix = "MOVE_LIST_PLY_";
    // A list of the given size with that many pairs to a row; anchor at its lower-left
    // corner.
    static rl::Ptr<MoveListView> create(float width, float height, int pairsPerRow);

    // Shows the entries with the entry `current` highlighted (-1: none); `chinese` picks
    // the font with the CJK glyphs.
    void show(const std::vector<notation::MoveListEntry>& entries, int current, bool chinese);
    // A tap on a move: its index in the entries.
    void setOnMoveTapped(std::function<void(int)> onTapped) { onTapped_ = std::move(onTapped); }

    int rowsInView() const { return rows_; }
    int pairsPerRow() const { return pairsPerRow_; }
    int firstRowInView() const { return firstRow_; }

    void onEnter() override;

private:
    struct Slot {
        rl::Label* number = nullptr;
        rl::Label* red = nullptr;
        rl::Label* black = nullptr;
    };

    bool initWithSize(float width, float height, int pairsPerRow);
    void layOut(const std::vector<notation::MoveListEntry>& entries, int current, bool chinese);
    // The entry under a point in the list's own space, or -1.
    int entryAt(rl::Vec2 local) const;

    int rows_ = 1;
    int pairsPerRow_ = 3;
    float rowHeight_ = 0;
    float pairWidth_ = 0;
    int firstRow_ = 0;
    std::vector<Slot> slots_; // rows_ * pairsPerRow_, row by row from the top
    rl::LayerColor* highlight_ = nullptr;
    // What is on screen, to lay out only on a change.
    std::vector<notation::MoveListEntry> shown_;
    int shownCurrent_ = -2;
    bool shownChinese_ = false;
    // The first entry of the first pair in view; pairs start on a red move unless the game
    // started with black to move.
    bool startsWithBlack_ = false;
    std::function<void(int)> onTapped_;
    bool listening_ = false;
};
