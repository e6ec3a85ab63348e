/*
 * Drives AI_HaQiKid through its adapter calls and checks the results in the engine's global state
 * S, in captured log or stdout text, and with the independent referee. Adapter rows count down
 * from the top, while the engine's text and squares count up from the bottom, so tests convert
 * with 9 - row. S is shared by all tests here, so each one that plays moves calls initGame()
 * first.
 */
#include "TestPosition.h"

#include "ai/haqikid/AI_HaQiKid.h"
#include "ai/referee/Referee.h"
#include "log/Log.h"

#include <gtest/gtest.h>

#include <string>

using namespace haqikid;

namespace {

// Packs a move for the referee: start square in the low byte, target in the next, each as (row +
// 3) * 16 + column + 3. For (9,1) to (7,2) that is 0xC4 and 0xA5, giving 0xA5C4.
int refereeMove(int r1, int c1, int r2, int c2) {
    return (r1 + 3) * 16 + c1 + 3 + 256 * ((r2 + 3) * 16 + c2 + 3);
}

} // namespace

TEST(HaqikidAdapter, LevelMapsToDepth) {
    auto engine = AI_HaQiKid::init();
    EXPECT_EQ(S.MaxDepth, 3);
    // Pairs of level and expected depth: levels outside 1 to 10 are clamped, so 12 gives 10 and -4
    // gives 1.
    const int cases[][2] = {{0, 1}, {1, 1}, {6, 6}, {10, 10}, {12, 10}, {-4, 1}};
    for (const auto& [level, depth] : cases) {
        engine->setDifficultyLevel(level);
        EXPECT_EQ(S.MaxDepth, depth) << level;
    }
}

TEST(HaqikidAdapter, HumanMoveConversion) {
    auto engine = AI_HaQiKid::init();
    engine->initGame();
    rl::log::Capture log;
    engine->onHumanMove(9, 1, 7, 2);
    EXPECT_STREQ(S.moveText + 8, "b0c2");
    EXPECT_EQ(S.gameMove, makeMove(1, 42));
    EXPECT_EQ(S.at(1), 0);
    EXPECT_EQ(kindOf(S.at(42)), HORSE);
    EXPECT_EQ(S.Side, SIDE_SECOND);
    EXPECT_TRUE(log.contains("Enter: virtual int AI_HaQiKid::onHumanMove(int, int, int, int)"));
}

TEST(HaqikidAdapter, OutOfRangeMoveChangesNothing) {
    auto engine = AI_HaQiKid::init();
    engine->initGame();
    struct Case {
        int r1, c1, r2, c2;
        const char* line;
    };
    // The bad coordinate runs one past the valid characters: column 9 becomes 'j', row 10 becomes
    // '0' - 1 = '/', column -1 becomes 'a' - 1 = '`'.
    const Case cases[] = {{9, 9, 7, 2, "Bad move syntax: j0c2\n"},
                          {10, 1, 7, 2, "Bad move syntax: b/c2\n"},
                          {9, 1, 7, -1, "Bad move syntax: b0`2\n"}};
    for (const Case& c : cases) {
        const auto bord = S.bord;
        const auto move = S.gameMove;
        const int sp = S.repSP;
        const int side = S.Side;
        testing::internal::CaptureStdout();
        engine->onHumanMove(c.r1, c.c1, c.r2, c.c2);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        EXPECT_EQ(S.bord, bord);
        EXPECT_EQ(S.gameMove, move);
        EXPECT_EQ(S.repSP, sp);
        EXPECT_EQ(S.Side, side);
    }
}

TEST(HaqikidAdapter, TextDecoding) {
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    AI_HaQiKid::HaQiKiDToMove("b0c2", &r1, &c1, &r2, &c2);
    EXPECT_EQ(r1, 9);
    EXPECT_EQ(c1, 1);
    EXPECT_EQ(r2, 7);
    EXPECT_EQ(c2, 2);
    EXPECT_STREQ(AI_HaQiKid::moveToHaQiKiD(0, 8, 2, 4), "i9e7");
}

TEST(HaqikidAdapter, GeneratedMoveIsLegalAndPlayed) {
    auto engine = AI_HaQiKid::init();
    engine->initGame();
    engine->setDifficultyLevel(2);
    HaQiKiD_SetRandomSeed(3);
    Referee_init_game();
    rl::log::Capture log;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    engine->generateMove(&r1, &c1, &r2, &c2);
    EXPECT_EQ(Referee_is_legal_move(refereeMove(r1, c1, r2, c2)), 1);
    // generateMove also plays its move on the engine's board, so the turn has passed and the start
    // square is empty.
    EXPECT_EQ(S.Side, SIDE_SECOND);
    EXPECT_EQ(S.at(squareAt(9 - r1, c1)), 0);
    EXPECT_TRUE(
        log.contains("Enter: virtual int AI_HaQiKid::generateMove(int *, int *, int *, int *)"));
}

TEST(HaqikidAdapter, ResignsWithoutLegalMoves) {
    auto engine = AI_HaQiKid::init();
    engine->initGame();
    // The king on e0 is not in check, but d0 faces the other king, f0 is covered by the chariot
    // and e1 by the pawn.
    ASSERT_TRUE(setupFen("3k5/5r3/9/9/9/9/9/4p4/9/4K4 w")); // no legal move for side 16
    const auto bord = S.bord;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    testing::internal::CaptureStdout();
    engine->generateMove(&r1, &c1, &r2, &c2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "resign\n");
    EXPECT_EQ(r1, -3);
    EXPECT_EQ(c1, -3);
    EXPECT_EQ(r2, -3);
    EXPECT_EQ(c2, -3);
    EXPECT_EQ(S.bord, bord);
}

TEST(HaqikidAdapter, LongGameStaysWithinTheStacks) {
    // 3000 plies of horses shuffling (no captures, positions repeating all along), fed
    // through the adapter; then the engine still answers with a legal move.
    auto engine = AI_HaQiKid::init();
    engine->initGame();
    engine->setDifficultyLevel(3);
    // Four plies restore the start position, and 3000 is a multiple of 4, so the freshly
    // initialised referee below matches the engine's board.
    const int shuffle[4][4] = {{9, 1, 7, 2}, {0, 1, 2, 2}, {7, 2, 9, 1}, {2, 2, 0, 1}};
    for (int ply = 0; ply < 3000; ++ply) {
        const auto& m = shuffle[ply % 4];
        engine->onHumanMove(m[0], m[1], m[2], m[3]);
        ASSERT_GE(S.repSP, MAX_LEVEL);
    }
    EXPECT_EQ(S.GamePtr, 3000);
    Referee_init_game();
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    engine->generateMove(&r1, &c1, &r2, &c2);
    EXPECT_EQ(Referee_is_legal_move(refereeMove(r1, c1, r2, c2)), 1);
}
