/*
 * Plays the game out into positions_ once, then has those positions searched one by one and draws
 * each score as it arrives. The length of scores_ is the progress: it is also the index of the
 * position being searched, and points_ grows in step with it. poll drives this, taking a report,
 * adding its point and perhaps a mark, and asking for the next position. All places are worked out
 * from chart_ by xOf and yOf, so a new chart size moves the nodes without searching again.
 */
#include "scenes/ScoreCurve.h"

#include "game/Game.h"
#include "notation/PositionMoves.h"
#include "scenes/AnalysisPanel.h"
#include "scenes/ControlActions.h"

#include <algorithm>

namespace {

constexpr rl::Color4B kBack{250, 246, 228, 255};
constexpr rl::Color4B kMiddle{170, 160, 140, 255};
constexpr rl::Color4B kPoint{79, 93, 115, 255};
constexpr rl::Color4B kCursor{60, 120, 200, 200};
constexpr rl::Color4B kMistake{230, 150, 30, 255};
constexpr rl::Color4B kBlunder{200, 30, 30, 255};
constexpr float kPointSize = 6.0f;
constexpr float kMarkSize = 16.0f;
// A mark's tap lands this high around it, and as wide, or as wide as the points are apart
// when they are closer, so that the marks of neighbouring moves never cover each other.
constexpr float kMarkHitSize = 40.0f;
constexpr float kMarkHitNarrowest = 4.0f;

} // namespace

rl::Ptr<ScoreCurve> ScoreCurve::create(const FenPosition& start, const std::vector<Move>& moves,
                                       std::function<void(std::size_t)> onMarkTapped) {
    auto curve = rl::makeRef<ScoreCurve>(start, moves, std::move(onMarkTapped));
    curve->setName(kName);
    curve->setAnchorPoint({0.0f, 0.0f});
    // The layers start without a full size; placeAll stretches them once setChartSize gives the
    // chart.
    auto back = rl::LayerColor::create(kBack, 0, 0);
    curve->addChild(back, 0);
    curve->back_ = back.get();
    auto middle = rl::LayerColor::create(kMiddle, 0, 2);
    curve->addChild(middle, 1);
    curve->middle_ = middle.get();
    auto cursor = rl::LayerColor::create(kCursor, 3, 0);
    curve->addChild(cursor, 2, atName(0));
    curve->cursor_ = cursor.get();
    return curve;
}

ScoreCurve::ScoreCurve(const FenPosition& start, const std::vector<Move>& moves,
                       std::function<void(std::size_t)> onMarkTapped)
    : start_(start), moves_(moves), onMarkTapped_(std::move(onMarkTapped)) {
    // positions_ ends up one longer than moves_ and is never empty. The move of ply n leads from
    // positions_[n - 1] to positions_[n].
    FenPosition position = start;
    positions_.push_back(position);
    for (const Move& move : moves) {
        notation::play(position, move);
        positions_.push_back(position);
    }
}

bool ScoreCurve::isOf(const FenPosition& start, const std::vector<Move>& moves) const {
    return toFen(start) == toFen(start_) && moves == moves_;
}

void ScoreCurve::poll() {
    if (isComplete()) {
        analyst_.reset(); // its worker is of no more use
        return;
    }
    if (!analyst_) {
        analyst_ = std::make_unique<PositionAnalyst>();
    }
    if (analyst_->isSearching()) {
        // With no report yet, the search goes on and the next poll looks again.
        std::optional<SearchReport> report = analyst_->takeReport();
        if (!report) {
            return;
        }
        // Read before the push_back below, while scores_.size() is still the index of the position
        // searched.
        const bool redToMove = positions_[scores_.size()].redToMove;
        movemarks::PositionScore score;
        // Scores are kept from red's side: 120 with black to move is stored as -120, and a mate
        // count changes sign the same way. A report without a best move is stored as unknown, so
        // that the curve still moves on.
        if (report->best != Move::none()) {
            score.known = true;
            score.cp = redToMove ? report->scoreCp : -report->scoreCp;
            if (report->mateIn) {
                score.mateIn = redToMove ? *report->mateIn : -*report->mateIn;
            }
        }
        scores_.push_back(score);
        addPoint(scores_.size() - 1);
    }
    // Positions without a move need no search: the side to move has lost.
    while (!isComplete()) {
        const FenPosition& position = positions_[scores_.size()];
        Game rules(position);
        if (rules.hasLegalMove()) {
            break;
        }
        movemarks::PositionScore score;
        score.over = true;
        score.redWon = !position.redToMove;
        scores_.push_back(score);
        addPoint(scores_.size() - 1);
    }
    // The loop above may have scored the last position, and the request below would then read past
    // the end of positions_.
    if (isComplete()) {
        analyst_.reset();
        return;
    }
    SearchRequest request;
    request.fen = toFen(positions_[scores_.size()]);
    request.depth = kSearchDepth;
    request.maxNodes = kSearchNodes;
    analyst_->request(std::move(request));
}

// A mark compares the scores before and after the move, so ply 0 has none and a later ply has none
// until its own position is scored. The side to move before the ply is the one that made it.
movemarks::Mark ScoreCurve::markOf(std::size_t ply) const {
    if (ply == 0 || ply >= scores_.size()) {
        return movemarks::Mark::None;
    }
    return movemarks::markOf(scores_[ply - 1], scores_[ply], positions_[ply - 1].redToMove);
}

// The points keep half a mark from each edge so that marks at the ends stay inside. On a chart 216
// wide with 5 positions, the inner 200 is split in 4 and position 1 stands at 8 + 50 = 58. The
// least divisor of 1 covers a game without moves.
float ScoreCurve::xOf(std::size_t position) const {
    const std::size_t last = std::max<std::size_t>(1, positions_.size() - 1);
    const float inner = std::max(0.0f, chart_.width - kMarkSize);
    return 0.5f * kMarkSize + inner * float(position) / float(last);
}

// On a chart 116 high a win for red stands at 108, a win for black at 8, and an unknown score at
// 58, on the middle line.
float ScoreCurve::yOf(const movemarks::PositionScore& score) const {
    float share = 0.5f;
    if (score.over) {
        share = score.redWon ? 1.0f : 0.0f;
    } else if (score.known) {
        share = AnalysisPanel::redShare(score.cp, score.mateIn);
    }
    const float inner = std::max(0.0f, chart_.height - kMarkSize);
    return 0.5f * kMarkSize + inner * share;
}

// On a chart 216 wide, 5 positions are 50 apart and the width is held to 40; 11 positions are 20
// apart and get 20.
float ScoreCurve::markHitWidth() const {
    return std::clamp(xOf(1) - xOf(0), kMarkHitNarrowest, kMarkHitSize);
}

// The first child is the coloured square, which addMark must have added before this call. It is
// centred in the larger tap area: in one 20 wide and 40 high it sits at 2, 12.
void ScoreCurve::placeMark(rl::Button* button, std::size_t ply) const {
    const float width = markHitWidth();
    button->setContentSize(rl::Size{width, kMarkHitSize});
    button->getChildren().front()->setPosition(0.5f * (width - kMarkSize),
                                               0.5f * (kMarkHitSize - kMarkSize));
    button->setPosition(xOf(ply), yOf(scores_[ply]));
}

// The score must already be in scores_. As positions are scored in order, the one before it is
// there too, which is all the mark of this ply needs.
void ScoreCurve::addPoint(std::size_t position) {
    auto point = rl::LayerColor::create(kPoint, kPointSize, kPointSize);
    addChild(point, 3, kPointPrefix + std::to_string(position));
    points_.push_back(point.get());
    point->setPosition(xOf(position) - 0.5f * kPointSize,
                       yOf(scores_[position]) - 0.5f * kPointSize);
    if (position > 0) {
        const movemarks::Mark mark = markOf(position);
        if (mark != movemarks::Mark::None) {
            addMark(position, mark);
        }
    }
}

void ScoreCurve::addMark(std::size_t ply, movemarks::Mark mark) {
    auto button = rl::Button::create();
    button->addChild(rl::LayerColor::create(mark == movemarks::Mark::Blunder ? kBlunder : kMistake,
                                            kMarkSize, kMarkSize));
    scenes::onRelease(button.get(), [this, ply] {
        if (onMarkTapped_) {
            onMarkTapped_(ply);
        }
    });
    // Blunders above mistakes where they crowd together.
    addChild(button, mark == movemarks::Mark::Blunder ? 5 : 4, markName(ply));
    placeMark(button.get(), ply);
    marks_.push_back({ply, button.get()});
}

void ScoreCurve::setChartSize(rl::Size size) {
    chart_ = size;
    setContentSize(size);
    placeAll();
}

// A count past the end of the game stops at the last position. The place is set even when the ply
// is unchanged, because placeAll calls this after a new chart size.
void ScoreCurve::showPly(std::size_t plies) {
    const std::size_t shown = std::min(plies, positions_.size() - 1);
    if (shown != cursorPly_) {
        cursor_->setName(atName(shown));
    }
    cursorPly_ = shown;
    cursor_->setPosition(xOf(cursorPly_) - 1.5f, 0);
}

void ScoreCurve::placeAll() {
    back_->setContentSize(chart_);
    middle_->setContentSize(rl::Size{chart_.width, 2});
    middle_->setPosition(0, 0.5f * chart_.height - 1);
    cursor_->setContentSize(rl::Size{3, chart_.height});
    showPly(cursorPly_);
    for (std::size_t i = 0; i < points_.size(); ++i) {
        points_[i]->setPosition(xOf(i) - 0.5f * kPointSize, yOf(scores_[i]) - 0.5f * kPointSize);
    }
    for (const MarkNode& mark : marks_) {
        placeMark(mark.button, mark.ply);
    }
}
