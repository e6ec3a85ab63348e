/*
 * Checks readInfoLine against the opening position, once with red to move and once with black, so
 * that score sign and move legality can be seen to depend on the side. The first table holds lines
 * that must yield a result, the second lines that must yield none.
 */
#include "ai/external/EngineInfoLine.h"

#include <gtest/gtest.h>

using namespace external;

TEST(EngineInfoLine, ReadsScoreFromRedsViewAndTheLegalPartOfTheLine) {
    FenPosition start;
    std::string error;
    ASSERT_TRUE(parseFen(START_FEN, start, error));
    const RulesLine redToMove(start);
    RulesLine blackToMove(start);
    ASSERT_TRUE(blackToMove.play(Move{{7, 2}, {4, 2}})); // h2e2

    struct Case {
        const char* text;
        bool red;
        RankBase base;
        int depth;
        bool mate;
        int score;
        std::size_t lineLength;
    };
    // Scores are expected from red's view, so with black to move cp 30 becomes -30 and mate -3
    // becomes 3. A missing depth reads as 0, and depth may follow the score. In "h2e2 h2e2 h9g7"
    // the length is 1: the repeat is illegal and ends the line, although h9g7 would be legal for
    // black after the first move.
    const Case cases[] = {
        {"info depth 5 score cp 30 nodes 9 pv h2e2 h9g7", true, RankBase::Zero, 5, false, 30, 2},
        {"info depth 3 seldepth 6 score cp 30 pv h9g7", false, RankBase::Zero, 3, false, -30, 1},
        {"info depth 7 score mate -3 pv h9g7 h0g2", false, RankBase::Zero, 7, true, 3, 2},
        {"info score cp 10 lowerbound depth 4 pv h2e2", true, RankBase::Zero, 4, false, 10, 1},
        {"info depth 5 score cp 30 pv h2e2 h2e2 h9g7", true, RankBase::Zero, 5, false, 30, 1},
        {"info depth 5 score cp 30 pv h2e2 zz99", true, RankBase::Zero, 5, false, 30, 1},
        {"info depth 2 score cp -8 pv h3e3 h10g8", true, RankBase::One, 2, false, -8, 2},
        {"info  depth\t5 score cp 5 pv   h2e2", true, RankBase::Zero, 5, false, 5, 1},
        {"info score cp 5 pv h2e2", true, RankBase::Zero, 0, false, 5, 1},
    };
    for (const Case& c : cases) {
        const std::optional<InfoLine> info =
            readInfoLine(c.text, c.red ? redToMove : blackToMove, c.base);
        ASSERT_TRUE(info.has_value()) << c.text;
        EXPECT_EQ(info->depth, c.depth) << c.text;
        EXPECT_TRUE(info->score.known) << c.text;
        EXPECT_EQ(info->score.mate, c.mate) << c.text;
        EXPECT_EQ(info->score.value, c.score) << c.text;
        EXPECT_EQ(info->line.size(), c.lineLength) << c.text;
    }

    // A first move that is illegal leaves no line, hence no result. Read from rank 0, h3e3 starts
    // on an empty cell, while the table above accepts it with RankBase::One.
    for (const char* text : {
             "info depth 5 score cp 30 pv b9c7",         // black's move with red to move
             "info depth 5 nodes 100 time 3",            // progress only
             "info depth 5 score cp 30",                 // no line
             "info depth 5 pv h2e2",                     // no score
             "info string score cp 5 pv h2e2",           // free text
             "info depth x score cp 5 pv h2e2",          // not a number
             "info depth 5 score cp 99999999999 pv h2e2", // out of range
             "info depth 5 score centipawns 5 pv h2e2",
             "info depth 5 score cp 5 pv h3e3",          // ranks from 1 read as from 0
             "bestmove h2e2", "informative depth 5 score cp 1 pv h2e2", "info", "",
         }) {
        EXPECT_FALSE(readInfoLine(text, redToMove, RankBase::Zero).has_value()) << text;
    }
}
