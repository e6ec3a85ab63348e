/*
 * Checks the text form of engine moves in both directions, then the legality rules of RulesLine on
 * real positions. Files a to i map to 0 to 8 and ranks to 0 to 9 in a Move, whichever numbering
 * the text uses.
 */
#include "ai/external/EngineMoveText.h"
#include "ai/external/RulesLine.h"

#include <gtest/gtest.h>

using external::parseEngineMove;
using external::formatEngineMove;
using external::RankBase;

TEST(EngineMoveText, ReadsAndWritesBothRankNumberings) {
    struct Case {
        const char* text;
        RankBase base;
        Move move;
    };
    // The rows come in pairs: one move written in both numberings. Under RankBase::One, "a10a9"
    // drops one from each rank and gives 9 to 8, the same as "a9a8" from zero.
    const Case cases[] = {
        {"h2e2", RankBase::Zero, Move{{7, 2}, {4, 2}}},
        {"h3e3", RankBase::One, Move{{7, 2}, {4, 2}}},
        {"a9a8", RankBase::Zero, Move{{0, 9}, {0, 8}}},
        {"a10a9", RankBase::One, Move{{0, 9}, {0, 8}}},
        {"i0i1", RankBase::Zero, Move{{8, 0}, {8, 1}}},
        {"i1i2", RankBase::One, Move{{8, 0}, {8, 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseEngineMove(c.text, c.base), c.move) << c.text;
        EXPECT_EQ(formatEngineMove(c.move, c.base), c.text) << c.text;
    }
}

TEST(EngineMoveText, RefusesWhatIsNoMove) {
    struct Case {
        const char* text;
        RankBase base;
    };
    // Rank 10 exists only when counting from 1, and rank 0 only when counting from 0. Leading
    // zeros, capitals and trailing characters are refused too.
    const Case cases[] = {
        {"", RankBase::Zero},       {"h2", RankBase::Zero},     {"h2e2x", RankBase::Zero},
        {"j2e2", RankBase::Zero},   {"H2E2", RankBase::Zero},   {"a10a9", RankBase::Zero},
        {"a0a1", RankBase::One},    {"a11a1", RankBase::One},   {"a01a2", RankBase::One},
        {"e2e4e5", RankBase::One},  {"xyzzy", RankBase::One},   {"a-1a1", RankBase::Zero},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(parseEngineMove(c.text, c.base).has_value()) << c.text;
    }
    // These are answers that mean no move, so they give Move::none() and not an empty optional,
    // which stands for unreadable text.
    for (const char* none : {"(none)", "0000"}) {
        EXPECT_EQ(parseEngineMove(none, RankBase::One), Move::none());
    }
}

TEST(RulesLine, AcceptsOnlyTheSideToMovesLegalMoves) {
    FenPosition start;
    std::string error;
    ASSERT_TRUE(parseFen(START_FEN, start, error));
    external::RulesLine line(start);
    const Move cannon{{7, 2}, {4, 2}};   // h2e2
    const Move blackHorse{{1, 9}, {2, 7}}; // b9c7
    // A refused play must leave the position as it was: the cannon move further down still needs
    // red to be on turn.
    EXPECT_FALSE(line.play(blackHorse)) << "not red's piece";
    EXPECT_FALSE(line.isLegal(Move{{4, 0}, {4, 2}})) << "a general does not jump";
    EXPECT_FALSE(line.isLegal(Move{{0, 4}, {0, 5}})) << "an empty cell";
    EXPECT_FALSE(line.isLegal(Move{{0, 0}, {0, 10}})) << "off the board";
    EXPECT_FALSE(line.isLegal(Move::none()));
    ASSERT_TRUE(line.play(cannon));
    EXPECT_FALSE(line.redToMove());
    EXPECT_FALSE(line.play(cannon)) << "the cell is empty now";
    EXPECT_TRUE(line.play(blackHorse));
    EXPECT_TRUE(line.hasLegalMove());

    // The chariot on e1 checks; taking it opens the file to the black general, the chariot
    // on the d file and the horse on h1 hold the general's other cells.
    FenPosition mated;
    // Ranks are listed from 9 down to 0, which puts the lone red general on e0. Its possible cells
    // are d0, f0 and e1, and all three must be ruled out.
    ASSERT_TRUE(parseFen("3rk4/9/9/9/9/9/9/9/4r2n1/4K4 w", mated, error)) << error;
    external::RulesLine none(mated);
    EXPECT_FALSE(none.hasLegalMove());
}
