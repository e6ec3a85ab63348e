/*
 * Passes readRecordText the kinds of text a player may paste: full PGN, a bare move list in some
 * notation, or a lone FEN. Text that holds a game must give exactly one record; other text must
 * give an error and no record.
 */
#include "notation/RecordText.h"

#include <gtest/gtest.h>

using namespace notation;

namespace {

// What a player may paste, and what it opens: the number of moves and a set-up start.
TEST(RecordTextTest, ReadsPgnMoveListsAndFen) {
    struct Case {
        const char* text;
        std::size_t moves;
        bool setUp;
    };
    const Case cases[] = {
        {"[Event \"x\"]\n[Format \"WXF\"]\n\n1. C2.5 H8+7 2. H2+3 *\n", 3, false},
        {"  1. C2.5 H8+7 2. H2+3\n", 3, false},
        {"h2e2 h9g7", 2, false},
        {"1. 炮二平五 马８进７", 2, false},
        {"3k5/9/9/9/9/9/9/9/R8/4K4 w - - 0 1", 0, true},
        {"3k5/9/9/9/9/9/9/9/R8/4K4 b\n", 0, true},
    };
    for (const Case& c : cases) {
        std::vector<GameRecord> games;
        std::string error;
        ASSERT_TRUE(readRecordText(c.text, games, error)) << c.text << ": " << error;
        ASSERT_EQ(games.size(), 1u) << c.text;
        EXPECT_EQ(games[0].moves.size(), c.moves) << c.text;
        // A lone FEN gives a record with no moves, so the set-up flag is what shows that its
        // position was taken as the start.
        EXPECT_EQ(games[0].setUp, c.setUp) << c.text;
    }
}

// Blank text is an error here, whereas readPgn accepts an empty text as no games.
TEST(RecordTextTest, RefusesWhatIsNoGameWithAMessage) {
    struct Case {
        const char* text;
        const char* inMessage;
    };
    const Case cases[] = {
        {"   \n", "no game"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w", "bad FEN"},     // the generals face each other
        {"3k5/9/9/9/9/9/9/9/R8/4K4 x", "bad FEN"},
        {"1. C2.5 R1+5", "R1+5"}, // the soldier stands in the chariot's way
    };
    for (const Case& c : cases) {
        std::vector<GameRecord> games;
        std::string error;
        EXPECT_FALSE(readRecordText(c.text, games, error)) << c.text;
        EXPECT_TRUE(games.empty()) << c.text;
        EXPECT_NE(error.find(c.inMessage), std::string::npos) << c.text << ": " << error;
    }
}

} // namespace
