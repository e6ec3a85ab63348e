/*
 * Drives the engine through the XQWLight_ functions and the AI_XQWLight adapter, then reads the
 * outcome back from XQWLightEngine(), the one engine both act on. That engine outlives a test, so
 * the fixture resets it before a test sets up the level, position or asset lookup it needs. The
 * XQWLight_ functions take column before row, the adapter row before column. A refused move
 * returns 0, and the tests also check the state it leaves behind.
 */
#include "TestSupport.h"
#include "log/Log.h"

#include "ai/xqwlight/AI_XQWLight.h"
#include "ai/xqwlight/Engine.h"
#include "ai/xqwlight/XQWLight.h"

using namespace xqwlight;

namespace {

// Every test starts the static engine afresh, with a fixed seed and no book.
struct XqwlightApi : ::testing::Test {
    void SetUp() override {
        AI_XQWLight::setAssetLookup(nullptr);
        XQWLight_init_game();
        XQWLightEngine().random.Seed(11);
        XQWLightEngine().book.bookSize = 0;
        XQWLight_set_search_time(1000);
    }
    // A lookup may hold references to a test's locals, as the one capturing asked does, so it is
    // dropped before another test can call it.
    void TearDown() override {
        XQWLight_set_search_time(1);
        AI_XQWLight::setAssetLookup(nullptr);
    }
};

} // namespace

TEST_F(XqwlightApi, LevelToDepthMapping) {
    auto adapter = AI_XQWLight::init();
    EXPECT_EQ(XQWLightEngine().maxDepth, 3);
    // Levels are clamped to depths 1 to 10: -5 and 0 both give 1, 6 stays 6, and 11 and 25 both
    // give 10.
    const std::pair<int, int> table[] = {{-5, 1}, {0, 1},   {1, 1},   {2, 2},
                                         {6, 6},  {10, 10}, {11, 10}, {25, 10}};
    for (const auto& [level, depth] : table) {
        adapter->setDifficultyLevel(level);
        EXPECT_EQ(XQWLightEngine().maxDepth, depth) << level;
    }
    XQWLight_init_engine(5);
    // A depth of 64 is ignored rather than clamped to 63, so the 5 set just before survives.
    XQWLight_init_engine(64);
    EXPECT_EQ(XQWLightEngine().maxDepth, 5);
    XQWLight_init_engine(63);
    EXPECT_EQ(XQWLightEngine().maxDepth, 63);
}

TEST_F(XqwlightApi, FrameConversions) {
    const int mv = XQWLight_frame2move(4, 9, 4, 8);
    // A square is 16 * (row + 3) + column + 3, so column 4 gives 0xC7 on row 9 and 0xB7 on row 8;
    // the destination sits in the high byte.
    EXPECT_EQ(mv, 0xC7 + 256 * 0xB7);
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    XQWLight_move2frame(static_cast<unsigned>(mv), &c1, &r1, &c2, &r2);
    EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({4, 9, 4, 8}));
    // Move 0 has square 0 at both ends, and taking off the margin of 3 turns its row and column
    // into -3.
    XQWLight_move2frame(0, &c1, &r1, &c2, &r2);
    EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({-3, -3, -3, -3}));
}

TEST_F(XqwlightApi, InitGameFindsTheBookThroughTheAssetLookup) {
    std::string asked;
    AI_XQWLight::setAssetLookup([&asked](const std::string& name) {
        asked = name;
        return std::string(XQWLIGHT_TEST_BOOK);
    });
    auto adapter = AI_XQWLight::init();
    rl::log::Capture log;
    adapter->initGame();
    EXPECT_EQ(asked, "BOOK.DAT");
    EXPECT_TRUE(log.contains("LoadBook: Success opening book Size = ["));
    EXPECT_EQ(XQWLight_get_sdPlayer(), 0);
    EXPECT_EQ(XQWLight_get_nMoveNum(), 1);
    EXPECT_GT(XQWLightEngine().book.bookSize, 1000);

    // The first answer comes from the book: no search nodes.
    int r1, c1, r2, c2;
    adapter->generateMove(&r1, &c1, &r2, &c2);
    EXPECT_EQ(XQWLightEngine().searcher.nodes, 0u);
    EXPECT_EQ(XQWLight_get_nMoveNum(), 2);
    EXPECT_EQ(XQWLight_get_sdPlayer(), 1);
}

TEST_F(XqwlightApi, AdapterPlaysAGameInTheEngineFrame) {
    auto adapter = AI_XQWLight::init();
    adapter->initGame();
    adapter->setDifficultyLevel(2);
    // Red (the engine frame's first mover) opens h2e2: row 7 column 7 to row 7 column 4.
    adapter->onHumanMove(7, 7, 7, 4);
    EXPECT_EQ(XQWLight_get_sdPlayer(), 1);
    for (int ply = 0; ply < 6; ++ply) {
        int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        const int before = XQWLight_get_nMoveNum();
        adapter->generateMove(&r1, &c1, &r2, &c2);
        EXPECT_EQ(XQWLight_get_nMoveNum(), before + 1);
        EXPECT_GE(std::min({r1, c1, r2, c2}), 0);
        EXPECT_LE(std::max({r1, r2}), 9);
        EXPECT_LE(std::max({c1, c2}), 8);
    }
    EXPECT_FALSE(adapter->getInfo().empty());
}

TEST_F(XqwlightApi, NoLegalMoveWritesMinusThree) {
    // The horse on g1 checks the king on e0, the chariot on e7 covers e1, the advisors fill d0 and
    // f0, and no red piece can take the horse or block its leg on f1.
    ASSERT_TRUE(SetupFen(XQWLightEngine().position, "5k3/9/4r4/9/9/R8/9/9/6n2/3AKA3 w"));
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    EXPECT_EQ(XQWLight_generate_move(&c1, &r1, &c2, &r2), 0);
    EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({-3, -3, -3, -3}));
    EXPECT_EQ(XQWLight_is_mate(), 1);
}

TEST_F(XqwlightApi, RefusedMovesLeaveThePositionUnchanged) {
    ASSERT_TRUE(SetupFen(XQWLightEngine().position, "4k4/9/9/9/9/9/9/9/4R4/4K4 w"));
    const std::uint32_t key = XQWLightEngine().position.zobrist.key;
    // e1a1 uncovers the kings' file; an empty source and off-board squares are no moves.
    EXPECT_EQ(XQWLight_on_human_move(4, 8, 0, 8), 0);
    EXPECT_EQ(XQWLight_on_human_move(0, 5, 0, 4), 0);
    EXPECT_EQ(XQWLight_on_human_move(4, 8, 9, 8), 0);
    EXPECT_EQ(XQWLight_make_move(0, nullptr), 0);
    EXPECT_EQ(XQWLight_is_legal_move(MoveFromIccs("e1a1")), 0);
    EXPECT_EQ(XQWLight_is_legal_move(MoveFromIccs("e1e5")), 1);
    EXPECT_EQ(XQWLightEngine().position.zobrist.key, key);
    EXPECT_EQ(XQWLight_get_nMoveNum(), 1);
    int captured = -1;
    EXPECT_EQ(XQWLight_make_move(MoveFromIccs("e1e5"), &captured), 1);
    EXPECT_EQ(captured, 0);
    int moves[MOVE_LIST_CAPACITY];
    // The list is not filtered for check: e9e8 is counted with e9d9 and e9f9, though the king
    // would still stand on the file of the chariot on e5.
    EXPECT_EQ(XQWLight_generate_move_from(SquareOf(0, 4), moves), 3);
}

// The move log has no fixed bound: a long game without captures still sees every
// repetition.
TEST_F(XqwlightApi, ThousandPliesWithoutCaptureStillDetectRepetition) {
    const char* const cycle[] = {"h0g2", "h9g7", "g2h0", "g7h9"};
    for (int ply = 0; ply < 1000; ++ply) {
        ASSERT_EQ(XQWLight_make_move(MoveFromIccs(cycle[ply % 4]), nullptr), 1) << ply;
    }
    EXPECT_EQ(XQWLight_get_nMoveNum(), 1001);
    int value = 0;
    EXPECT_EQ(XQWLight_rep_status(1, &value), 1);
    EXPECT_EQ(value, -DRAW_SCORE + 2 * DRAW_SCORE * (XQWLightEngine().position.nPly & 1));
    // 1000 plies are 250 full cycles, so the present position has occurred 250 times before:
    // asking for 250 earlier occurrences succeeds, asking for 251 fails.
    EXPECT_NE(XQWLight_rep_status(250, &value), 0);
    EXPECT_EQ(XQWLight_rep_status(251, &value), 0);

    // And the engine still searches from there.
    int c1, r1, c2, r2;
    XQWLight_init_engine(3);
    EXPECT_EQ(XQWLight_generate_move(&c1, &r1, &c2, &r2), 1);
    EXPECT_EQ(XQWLight_get_nMoveNum(), 1002);
}
