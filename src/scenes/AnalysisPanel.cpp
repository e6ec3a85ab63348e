/*
 * Shows a running analysis of the position on the board. update() runs each frame: when the FEN
 * differs from `analysedFen` it requests a search, and otherwise it polls the analyst for a
 * report, which show() turns into red's view for the bar, the score and the line. setOn() starts
 * and stops this by way of `on` and `analysedFen`. The two place functions only move what build()
 * has made, so they come after it.
 */
#include "scenes/AnalysisPanel.h"

#include "data/UserModel.h"
#include "game/Board.h"
#include "game/Fen.h"
#include "game/StoredRobot.h"
#include "notation/MoveWriter.h"
#include "scenes/ControlActions.h"
#include "scenes/RecordPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kFont = "fonts/UTM_Rockwell.ttf";
constexpr const char* kLatinLineFont = kFont;
constexpr const char* kCjkLineFont = "fonts/kai.ttf";
constexpr float kToggleScale = 0.6f;
constexpr float kBarHeight = 28;
constexpr rl::Color4B kBlackSide{40, 40, 40, 255};
constexpr rl::Color4B kRedSide{196, 32, 32, 255};
constexpr rl::Color3B kTextColor{79, 93, 115};
// Moves of the best line shown on the one row of the band above the board in portrait.
constexpr std::size_t kBandLineMoves = 4;
// Pawns at which the bar stands at about three quarters.
constexpr double kBarPawns = 2.5;

} // namespace

rl::Ptr<AnalysisPanel> AnalysisPanel::create(const Board& board, rl::Size visibleSize,
                                             float boardBottom) {
    // build() runs on the finished object, once a Ptr holds it; the per-frame updates start only
    // when the nodes they use exist.
    auto panel = rl::makeRef<AnalysisPanel>(board, visibleSize, boardBottom);
    panel->build();
    panel->scheduleUpdate();
    return panel;
}

AnalysisPanel::AnalysisPanel(const Board& board, rl::Size visibleSize, float boardBottom)
    : board(board), visibleSize(visibleSize), boardBottom(boardBottom) {}

// Rounds centipawns to tenths of a pawn and writes the sign apart from the digits, since -4 / 10
// is 0 in integers and would lose it. -37 becomes -4 tenths and "-0.4"; -4 rounds to 0 and gives
// "0.0" without a sign. A mate takes the place of the score: -2 gives "-M2".
std::string AnalysisPanel::scoreText(int redCp, std::optional<int> redMateIn) {
    if (redMateIn) {
        return (*redMateIn < 0 ? "-M" : "M") + std::to_string(std::abs(*redMateIn));
    }
    const int tenths = static_cast<int>(std::lround(redCp / 10.0));
    // Room for any int: the largest, 2147483647, gives "+21474836.5", 11 characters and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%s%d.%d", tenths > 0 ? "+" : tenths < 0 ? "-" : "",
                  std::abs(tenths) / 10, std::abs(tenths) % 10);
    return text;
}

// A logistic curve scaled by log 3, so that kBarPawns gives odds of 3 to 1: 0 gives 0.5, +250
// gives 1 / (1 + 1/3) = 0.75 and -250 gives 0.25. Large scores flatten out towards the ends
// instead of overrunning the bar. A mate skips the curve.
float AnalysisPanel::redShare(int redCp, std::optional<int> redMateIn) {
    if (redMateIn) {
        return *redMateIn > 0 ? 1.0f : 0.0f;
    }
    const double pawns = redCp / 100.0;
    return static_cast<float>(1.0 / (1.0 + std::exp(-pawns * std::log(3.0) / kBarPawns)));
}

void AnalysisPanel::build() {
    const float W = visibleSize.width;
    auto button = scenes::makeTextButton(UserModel::getInstance()->getText("Analysis"), 70,
                                         [this] { setOn(!on); });
    button->setScale(kToggleScale);
    const rl::Size size = button->getContentSize();
    // The content size is the unscaled one, so the scale is applied by hand; the button's right
    // edge then stands at 0.95 of the width.
    button->setPosition(0.95f * W - 0.5f * kToggleScale * size.width, 0.5f * boardBottom);
    addChild(button, 1, kToggleName);
    toggle = button.get();

    const float barWidth = 0.9f * W;
    auto back = rl::LayerColor::create(kBlackSide, barWidth, kBarHeight);
    // The board is scaled to the screen once shown, so the panel keeps to the screen's
    // lowest sixth, below every skin's board and above the controls.
    back->setPosition(0.05f * W, 0.16f * visibleSize.height);
    addChild(back, 1, kBarName);
    bar = back.get();
    // A child of the bar, so it moves and hides with it, and only its width has to change to show
    // a score. Half the width is the even position.
    auto red = rl::LayerColor::create(kRedSide, barWidth / 2, kBarHeight);
    bar->addChild(red);
    redPart = red.get();

    const auto addLabel = [&](const char* name, float x, float size) {
        auto label = rl::Label::createWithTTF("", kFont, size);
        label->setTextColor(rl::Color4B{kTextColor.r, kTextColor.g, kTextColor.b, 255});
        label->setAnchorPoint({0.0f, 1.0f});
        label->setPosition(x, 0.16f * visibleSize.height - 0.5f * kBarHeight);
        addChild(label, 1, name);
        return label.get();
    };
    score = addLabel(kScoreName, 0.05f * W, 56);
    line = addLabel(kLineName, 0.2f * W, 44);
    // Last, because it hides the bar and both texts and so needs them made.
    setOn(false);
}

void AnalysisPanel::placeInPanel(float centreX, float width, float top) {
    // Read when a report is shown, so a line already on screen keeps its length until the next
    // one.
    lineMoves = kLineMoves;
    constexpr float kPanelToggleScale = 0.9f;
    constexpr float kToggleOffset = 220.0f; // as far right of the centre as the hint is left of it
    toggle->setScale(kPanelToggleScale);
    toggle->setPosition(centreX + kToggleOffset, top);
    const float barWidth = 0.8f * width;
    const float left = centreX - 0.5f * barWidth;
    const float barY = top - 0.5f * kPanelToggleScale * toggle->getContentSize().height - 80;
    // Taken before the bar is resized, so the score shown survives the move: red 675 wide in a bar
    // of 900 is 0.75, which becomes 600 in a new bar of 800. A bar without width counts as even,
    // which avoids dividing by zero.
    const float share =
        bar->getContentSize().width > 0 ? redPart->getContentSize().width / bar->getContentSize().width : 0.5f;
    bar->setContentSize(rl::Size{barWidth, kBarHeight});
    redPart->setContentSize(rl::Size{barWidth * share, kBarHeight});
    bar->setPosition(left, barY);
    score->setPosition(left, barY - 0.5f * kBarHeight);
    line->setPosition(left + 0.17f * barWidth, barY - 0.5f * kBarHeight);
    line->setMaxLineWidth(0.8f * barWidth);
}

void AnalysisPanel::placeInBand(float width, float centreY) {
    lineMoves = kBandLineMoves;
    constexpr float kBandToggleScale = 0.5f;
    toggle->setScale(kBandToggleScale);
    const float toggleWidth = kBandToggleScale * toggle->getContentSize().width;
    toggle->setPosition(0.95f * width - 0.5f * toggleWidth, centreY);
    // Between the hint (as wide as the toggle, at the left) and the toggle.
    const float left = 0.05f * width + toggleWidth + 30;
    // Leaves 30 free on both sides. With a width of 1000 and a scaled toggle 200 wide, the bar
    // starts at 50 + 200 + 30 = 280 and is 950 - 200 - 30 - 280 = 440 wide. It ends at 720, and
    // the toggle begins at 750.
    const float barWidth = 0.95f * width - toggleWidth - 30 - left;
    const float share = bar->getContentSize().width > 0
                            ? redPart->getContentSize().width / bar->getContentSize().width
                            : 0.5f;
    // Above the centre line, because the texts hang below the bar.
    const float barY = centreY + 0.25f * kBandToggleScale * toggle->getContentSize().height;
    bar->setContentSize(rl::Size{barWidth, kBarHeight});
    redPart->setContentSize(rl::Size{barWidth * share, kBarHeight});
    bar->setPosition(left, barY);
    score->setPosition(left, barY - 0.5f * kBarHeight);
    line->setPosition(left + 0.2f * barWidth, barY - 0.5f * kBarHeight);
    line->setMaxLineWidth(0.8f * barWidth);
}

void AnalysisPanel::setOn(bool value) {
    on = value;
    bar->setVisible(on);
    // The texts show from the first report on.
    score->setVisible(false);
    line->setVisible(false);
    if (!on) {
        if (analyst) {
            analyst->cancel();
        }
        // With no position remembered, switching on again requests a search even if the board has
        // not changed.
        analysedFen.clear();
        score->setString("");
        line->setString("");
    }
}

void AnalysisPanel::update(float) {
    if (!on) {
        return;
    }
    const std::string fen = positionShown ? positionShown() : board.getGame().fen();
    if (!analyst) {
        // Made on the first frame that needs it, then kept through later switching off and on.
        analyst = createStoredAnalyst();
    }
    if (fen != analysedFen) {
        // The last position's score and line are of no use on this one.
        analysedFen = fen;
        score->setVisible(false);
        line->setVisible(false);
        SearchRequest request;
        request.fen = fen;
        request.depth = 60;
        request.movetimeMs = kSearchMs;
        analyst->request(std::move(request), true);
    } else if (std::optional<SearchReport> report = analyst->takeReport()) {
        // The report is read against the position it is shown for: the side to move decides the
        // signs, and the moves are written from its pieces. A FEN that does not parse drops the
        // report.
        FenPosition position;
        std::string error;
        if (parseFen(fen, position, error)) {
            show(*report, position);
        }
    }
}

std::string AnalysisPanel::lineText(const FenPosition& position, const std::vector<Move>& moves,
                                    notation::Notation notation, std::size_t count) {
    // The shorter of the two lengths, so a line with fewer than `count` moves is taken whole and
    // an empty one gives "".
    const std::vector<Move> shownMoves(moves.begin(),
                                       moves.begin() + std::min(moves.size(), count));
    std::string text;
    for (const std::string& move : notation::writeMoves(position, shownMoves, notation)) {
        text += (text.empty() ? "" : " ") + move;
    }
    return text;
}

void AnalysisPanel::show(const SearchReport& report, const FenPosition& position) {
    const bool redToMove = position.redToMove;
    if (report.best == Move::none()) {
        // No move: the game is over on the board, or the position could not be searched.
        score->setString("");
        line->setString("");
        return;
    }
    // Reports count from the side to move, the panel from red. With black to move, a score of 130
    // becomes -130 and shows "-1.3", and a mate in 2 becomes "-M2".
    const int redCp = redToMove ? report.scoreCp : -report.scoreCp;
    std::optional<int> redMate = report.mateIn;
    if (redMate && !redToMove) {
        redMate = -*redMate;
    }
    ++shown;
    score->setVisible(true);
    line->setVisible(true);
    score->setString(scoreText(redCp, redMate));
    // The line in the move list's notation; Chinese needs the CJK font.
    const notation::Notation notation = RecordPanel::notationFor(*UserModel::getInstance());
    // The notation is looked up for each report, so a changed setting shows with the next one; the
    // font is set again only when it differs.
    const char* font = notation == notation::Notation::Chinese ? kCjkLineFont : kLatinLineFont;
    if (line->getFontFile() != font) {
        line->setFontFile(font);
    }
    line->setString(lineText(position, report.line, notation, lineMoves));
    const rl::Size size = bar->getContentSize();
    redPart->setContentSize(rl::Size{size.width * redShare(redCp, redMate), size.height});
}
