// The analysis of a two-player game with the real analyst: off at first, on by its toggle,
// a score and a best line for the position on the board, refreshed after every move; the
// score's text and the bar's share from red's view.
#include "GameSceneFixture.h"

#include "data/UserModel.h"
#include "game/Board.h"
#include "game/Iccs.h"
#include "scenes/AnalysisPanel.h"
#include "scenes/RecordPanel.h"

#include <chrono>

namespace rl::test {
namespace {

using AnalysisRobotTest = GameSceneTest;

TEST(AnalysisPanelText, ScoresReadInPawnsFromRedsViewOrAsMates) {
    const struct {
        int cp;
        std::optional<int> mate;
        const char* text;
    } cases[] = {{0, std::nullopt, "0.0"},   {130, std::nullopt, "+1.3"},
                 {-45, std::nullopt, "-0.5"}, {4, std::nullopt, "0.0"},
                 {1000, 3, "M3"},            {-1000, -2, "-M2"}};
    for (const auto& c : cases) {
        EXPECT_EQ(AnalysisPanel::scoreText(c.cp, c.mate), c.text) << c.cp;
    }
    EXPECT_FLOAT_EQ(AnalysisPanel::redShare(0, std::nullopt), 0.5f);
    EXPECT_NEAR(AnalysisPanel::redShare(250, std::nullopt), 0.75f, 1e-4);
    EXPECT_NEAR(AnalysisPanel::redShare(-250, std::nullopt), 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(AnalysisPanel::redShare(0, 4), 1.0f);
    EXPECT_FLOAT_EQ(AnalysisPanel::redShare(0, -1), 0.0f);
}

// The best line is written in the move list's notation, each move in the position it is
// played in.
TEST(AnalysisPanelText, TheLineIsWrittenInTheMoveListsNotation) {
    FenPosition start;
    std::string error;
    ASSERT_TRUE(parseFen(START_FEN, start, error)) << error;
    const std::vector<Move> line{*parseIccsMove("h2e2"), *parseIccsMove("h9g7"),
                                 *parseIccsMove("h0g2")};
    EXPECT_EQ(AnalysisPanel::lineText(start, line, notation::Notation::Wxf), "C2.5 H8+7 H2+3");
    EXPECT_EQ(AnalysisPanel::lineText(start, line, notation::Notation::Iccs), "h2e2 h9g7 h0g2");
    EXPECT_EQ(AnalysisPanel::lineText(start, line, notation::Notation::Vietnamese),
              "P2-5 M8.7 M2.3");
}

TEST_F(AnalysisRobotTest, OnlyTwoPlayerGamesHaveIt) {
    open(MODE_SINGLE_PLAYER);
    EXPECT_EQ(screen->getAnalysisPanel(), nullptr);
    EXPECT_EQ(app.findByName(AnalysisPanel::kToggleName), nullptr);
}

TEST_F(AnalysisRobotTest, TheToggleShowsAScoreAndALineThatFollowTheBoard) {
    UserModel::getInstance()->setNotation("iccs"); // ranks are easy to read in ICCS
    open(MODE_TWO_PLAYER);
    AnalysisPanel* panel = screen->getAnalysisPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isOn());
    EXPECT_FALSE(app.findByName(AnalysisPanel::kScoreName)->isVisible());
    EXPECT_FALSE(app.findByName(AnalysisPanel::kBarName)->isVisible());
    app.tap(app.findByName(AnalysisPanel::kToggleName));
    ASSERT_TRUE(panel->isOn());

    const auto lineShown = [&](int reports) {
        // A bounded wait for the worker (its first search of a position takes 0.3 s).
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (panel->reportsShown() < reports && std::chrono::steady_clock::now() < until) {
            app.frames(1);
        }
        return panel->reportsShown() >= reports;
    };
    ASSERT_TRUE(lineShown(1));
    auto* line = app.findByName<Label>(AnalysisPanel::kLineName);
    ASSERT_NE(line, nullptr);
    // The line starts with a move of red's, from its half.
    ASSERT_GE(line->getString().size(), 4u);
    EXPECT_LE(line->getString()[1], '4') << line->getString();
    EXPECT_NE(app.findByName<Label>(AnalysisPanel::kScoreName)->getString(), "");

    // After red's move the line is black's.
    ASSERT_TRUE(play("h2e2"));
    const int before = panel->reportsShown();
    ASSERT_TRUE(lineShown(before + 1));
    ASSERT_GE(line->getString().size(), 4u);
    EXPECT_GE(line->getString()[1], '5') << line->getString();

    app.tap(app.findByName(AnalysisPanel::kToggleName));
    EXPECT_FALSE(panel->isOn());
    EXPECT_FALSE(app.findByName(AnalysisPanel::kLineName)->isVisible());
}

// In review the analysis is of the position shown: stepped back before red's move, the line
// is red's again; back in the live game it is black's.
TEST_F(AnalysisRobotTest, InReviewThePositionShownIsAnalysed) {
    UserModel::getInstance()->setNotation("iccs");
    open(MODE_TWO_PLAYER);
    AnalysisPanel* panel = screen->getAnalysisPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(play("h2e2"));
    app.tap(app.findByName(AnalysisPanel::kToggleName));
    ASSERT_TRUE(panel->isOn());
    auto* line = app.findByName<Label>(AnalysisPanel::kLineName);
    ASSERT_NE(line, nullptr);
    // The first move of the line, once a report for the position now shown has come.
    const auto firstRank = [&] {
        const int before = panel->reportsShown();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (panel->reportsShown() <= before && std::chrono::steady_clock::now() < until) {
            app.frames(1);
        }
        return line->getString().size() >= 4 ? line->getString()[1] : '?';
    };
    EXPECT_GE(firstRank(), '5') << line->getString();
    screen->getRecordPanel()->toFirst();
    EXPECT_LE(firstRank(), '4') << line->getString();
    screen->getRecordPanel()->leaveReview();
    EXPECT_GE(firstRank(), '5') << line->getString();
}

} // namespace
} // namespace rl::test
