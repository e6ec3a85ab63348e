#include "scenes/ScoreCurve.h"
#include "GameSceneFixture.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "game/Iccs.h"
#include "notation/GameRecord.h"
#include "notation/PositionMoves.h"
#include "scenes/RecordPanel.h"
#include "scenes/RecordScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace rl::test {
namespace {

class ScoreCurveRobotTest : public GameSceneTest {
protected:
    // Opens the record in review on its own screen.
    RecordScene* openRecord(const char* fen, const std::vector<std::string>& moves) {
        notation::GameRecord record;
        std::string error;
        EXPECT_TRUE(parseFen(fen, record.start, error)) << error;
        for (const std::string& iccs : moves) {
            const std::optional<Move> move = parseIccsMove(iccs);
            EXPECT_TRUE(move.has_value()) << iccs;
            record.moves.push_back(*move);
        }
        Director::getInstance()->pushScene(RecordScene::createScene(record));
        app.frames(2);
        return dynamic_cast<RecordScene*>(
            Director::getInstance()->getRunningScene()->getChildByName(RecordScene::kLayerName));
    }

    // Runs frames until every position is scored, giving the worker real time to answer.
    bool framesUntilScored(const ScoreCurve& curve) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!curve.isComplete() && std::chrono::steady_clock::now() < until) {
            app.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return curve.isComplete();
    }
};

// Red gives its chariot away: marked (XQWLight's chariot is worth about 2.2 pawns, a
// mistake); the recapture and the quiet move after it are not. Tapping the mark reviews the position after that move.
TEST_F(ScoreCurveRobotTest, AGivenAwayChariotIsMarkedAndItsMarkStepsTheReviewThere) {
    open(MODE_TWO_PLAYER);
    RecordScene* record =
        openRecord("3akab2/r8/4b4/9/9/9/9/4B4/8R/3AKAB2 w", {"i1a1", "a8a1", "g0i2"});
    ASSERT_NE(record, nullptr);
    RecordPanel* panel = record->getRecordPanel();
    ScoreCurve* curve = panel->scoreCurve();
    ASSERT_NE(curve, nullptr);
    ASSERT_NE(app.findByName(ScoreCurve::kName), nullptr);
    ASSERT_TRUE(framesUntilScored(*curve));
    ASSERT_EQ(curve->scoredCount(), 4u);
    EXPECT_LT(curve->scoreAt(2).cp, -150);
    const struct {
        std::size_t ply;
        movemarks::Mark mark;
    } marks[] = {{1, movemarks::Mark::Mistake}, {2, movemarks::Mark::None},
                 {3, movemarks::Mark::None}};
    for (const auto& m : marks) {
        EXPECT_EQ(curve->markOf(m.ply), m.mark) << "ply " << m.ply;
        EXPECT_EQ(app.findByName(ScoreCurve::markName(m.ply)) != nullptr,
                  m.mark != movemarks::Mark::None)
            << "ply " << m.ply;
    }
    panel->toLast();
    app.frames(1);
    ASSERT_EQ(panel->shownPly(), 3u);
    app.tap(app.findByName(ScoreCurve::markName(1)));
    app.frames(1);
    EXPECT_EQ(panel->shownPly(), 1u);
    EXPECT_EQ(record->fenText(), "3akab2/r8/4b4/9/9/9/9/4B4/R8/3AKAB2 b - - 0 1");
    EXPECT_NE(app.findByName(ScoreCurve::atName(1)), nullptr);
}

// The mating move ends the game: the last position is won without a search, and the mating
// move is not marked.
TEST_F(ScoreCurveRobotTest, TheMateEndsTheCurveUnmarked) {
    open(MODE_TWO_PLAYER);
    RecordScene* record = openRecord("4k4/8R/9/9/9/9/9/9/9/R2K5 w", {"a0a9"});
    ASSERT_NE(record, nullptr);
    ScoreCurve* curve = record->getRecordPanel()->scoreCurve();
    ASSERT_TRUE(framesUntilScored(*curve));
    ASSERT_EQ(curve->scoredCount(), 2u);
    EXPECT_EQ(curve->scoreAt(0).mateIn, std::optional<int>(1));
    EXPECT_TRUE(curve->scoreAt(1).over);
    EXPECT_TRUE(curve->scoreAt(1).redWon);
    EXPECT_EQ(curve->markOf(1), movemarks::Mark::None);
    EXPECT_EQ(app.findByName(ScoreCurve::markName(1)), nullptr);
}

} // namespace
} // namespace rl::test
