#pragma once

#include "ai/MoveMarks.h"
#include "ai/PositionAnalyst.h"
#include "engine/Button.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"
#include "game/Fen.h"
#include "game/Move.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The score curve of a game under review: one point per position (the start, then after
// each ply), red's share from the bottom, and the moves that lost their mover the most
// marked as mistakes and blunders (movemarks). The positions are searched one after another
// beside the game (a PositionAnalyst, a short search each) and the curve fills in as the
// scores arrive; poll() takes them, once a frame, and never waits.
//
// Names for scripts: REVIEW_CURVE, REVIEW_MARK_<ply> (the mark of the ply-th move: tapping
// it reviews the position after that move), REVIEW_CURVE_POINT_<n> (the score of the
// position after n moves, once it came), REVIEW_CURVE_AT_<n> (the cursor at the position
// shown, after n moves).
//
// Main thread only.
class ScoreCurve : public rl::Node {
public:
    static constexpr const char* kName = "REVIEW_CURVE";
    static constexpr const char* kPointPrefix = "REVIEW_CURVE_POINT_";
    // Each position's search: this depth, or this many nodes when it needs more (about
    // 150 ms of a fast machine). A node limit, not a time limit, so that a game's curve and
    // marks are the same on every machine, however slow or busy.
    static constexpr int kSearchDepth = 4;
    static constexpr std::uint64_t kSearchNodes = 300'000;

    static std::string markName(std::size_t ply) { return "REVIEW_MARK_" + std::to_string(ply); }
    static std::string atName(std::size_t ply) { return "REVIEW_CURVE_AT_" + std::to_string(ply); }

    // The curve of the game from `start` through `moves`; a mark's tap calls `onMarkTapped`
    // with its ply.
    static rl::Ptr<ScoreCurve> create(const FenPosition& start, const std::vector<Move>& moves,
                                      std::function<void(std::size_t)> onMarkTapped);

    ScoreCurve(const FenPosition& start, const std::vector<Move>& moves,
               std::function<void(std::size_t)> onMarkTapped);

    bool isOf(const FenPosition& start, const std::vector<Move>& moves) const;
    // Lays the chart out in `size` (the node's content size), points and marks with it.
    void setChartSize(rl::Size size);
    // Takes a score that arrived and asks for the next position's.
    void poll();
    // The cursor at the position after `plies` moves.
    void showPly(std::size_t plies);

    // The positions scored so far, in order from the start (for tests and scripts).
    std::size_t scoredCount() const { return scores_.size(); }
    bool isComplete() const { return scores_.size() == positions_.size(); }
    const movemarks::PositionScore& scoreAt(std::size_t position) const { return scores_[position]; }
    // The mark of the ply-th move (1-based), once both its positions are scored.
    movemarks::Mark markOf(std::size_t ply) const;

private:
    void addPoint(std::size_t position);
    void addMark(std::size_t ply, movemarks::Mark mark);
    float xOf(std::size_t position) const;
    float yOf(const movemarks::PositionScore& score) const;
    void placeAll();
    float markHitWidth() const;
    void placeMark(rl::Button* button, std::size_t ply) const;

    FenPosition start_;
    std::vector<Move> moves_;
    std::vector<FenPosition> positions_; // the start, then after each move
    std::function<void(std::size_t)> onMarkTapped_;
    std::vector<movemarks::PositionScore> scores_;
    std::unique_ptr<PositionAnalyst> analyst_;
    rl::Size chart_{0, 0};
    rl::LayerColor* back_ = nullptr;
    rl::LayerColor* middle_ = nullptr;
    rl::LayerColor* cursor_ = nullptr;
    std::size_t cursorPly_ = 0;
    std::vector<rl::LayerColor*> points_;
    struct MarkNode {
        std::size_t ply;
        rl::Button* button;
    };
    std::vector<MarkNode> marks_;
};
