#pragma once

#include "ai/PositionAnalyst.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"
#include "game/Fen.h"
#include "notation/Notation.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Board;

// The analysis of a two-player game under the board: a toggle and, while it is on, the score
// of the position on the board (an evaluation bar, red's share from the left, and the score
// in pawns from red's view or mate in N) with the engine's best line in the move list's
// notation. The position
// is searched beside the game (PositionAnalyst) whenever it changes, in one long search
// whose every finished iteration is shown: a new score within a fraction of a second, then
// deeper ones.
// Main thread only; the board outlives the panel (both belong to the screen).
class AnalysisPanel : public rl::Node {
public:
    static constexpr const char* kToggleName = "ANALYSIS_BUTTON";
    static constexpr const char* kBarName = "ANALYSIS_BAR";
    static constexpr const char* kScoreName = "ANALYSIS_SCORE";
    static constexpr const char* kLineName = "ANALYSIS_LINE";
    // Moves of the best line shown in the side panel.
    static constexpr std::size_t kLineMoves = 8;
    // One search of each position, this long; its score and line are shown after every
    // iteration it finishes (the first within a fraction of a second), deeper and deeper.
    static constexpr int kSearchMs = 30000;

    // The panel over `board` in a screen of `visibleSize`, the board's bottom edge at
    // `boardBottom` (design coordinates).
    static rl::Ptr<AnalysisPanel> create(const Board& board, rl::Size visibleSize,
                                         float boardBottom);

    // "+1.3", "-0.4", "0.0" (pawns from red's view), "M3" / "-M2" (red mates / is mated).
    static std::string scoreText(int redCp, std::optional<int> redMateIn);
    // Red's share of the bar, 0 to 1: one half for an even position, 1 for a mate by red.
    static float redShare(int redCp, std::optional<int> redMateIn);
    // The first `count` moves of a best line from `position`, written in `notation` and
    // spaced.
    static std::string lineText(const FenPosition& position, const std::vector<Move>& moves,
                                notation::Notation notation, std::size_t count = kLineMoves);

    AnalysisPanel(const Board& board, rl::Size visibleSize, float boardBottom);

    // The position to analyse, as FEN; by default the board's game. A review shows another.
    void setPositionShown(std::function<std::string()> fen) { positionShown = std::move(fen); }

    void update(float dt) override;
    void setOn(bool on);
    // Landscape: the toggle right of `centreX` at the height `top`, the bar and the texts
    // under it across most of `width`.
    void placeInPanel(float centreX, float width, float top);
    // Portrait: the toggle at the right end of a screen `width` wide at `centreY`, the bar and
    // the texts between the screen's hint (at the left end) and the toggle.
    void placeInBand(float width, float centreY);
    bool isOn() const { return on; }
    // Reports shown since the panel was made (for tests).
    int reportsShown() const { return shown; }

private:
    void build();
    void show(const SearchReport& report, const FenPosition& position);

    const Board& board;
    std::function<std::string()> positionShown;
    rl::Size visibleSize;
    float boardBottom;
    bool on = false;
    std::unique_ptr<PositionAnalyst> analyst;
    std::string analysedFen;
    std::size_t lineMoves = kLineMoves; // moves of the line shown where the panel stands
    int shown = 0;
    rl::Button* toggle = nullptr;
    rl::LayerColor* bar = nullptr;
    rl::LayerColor* redPart = nullptr;
    rl::Label* score = nullptr;
    rl::Label* line = nullptr;
};
