/*
 * Feeds a start position and a growing, shrinking or changing list of moves to MoveList::update
 * and compares the entries it builds: their text, check and mate marks, move numbers and sides.
 * The helpers turn FEN and ICCS text into the positions and moves that update takes. One list is
 * often updated several times, so the order of calls within a test matters: each result depends on
 * the call before it.
 */
#include "game/Iccs.h"
#include "notation/MoveList.h"

#include <gtest/gtest.h>

using namespace notation;

namespace {

FenPosition fen(const char* text) {
    FenPosition position{};
    std::string error;
    EXPECT_TRUE(parseFen(text, position, error)) << text << ": " << error;
    return position;
}

// Reads coordinates only and checks no legality, so a test can pass a move that cannot be played.
// "h2e2" becomes column 7, row 2 to column 4, row 2.
std::vector<Move> iccsMoves(std::initializer_list<const char*> texts) {
    std::vector<Move> moves;
    for (const char* text : texts) {
        const std::optional<IccsMove> m = parseIccs(text);
        EXPECT_TRUE(m.has_value()) << text;
        moves.push_back(Move{{m->fromCol, m->fromRow}, {m->toCol, m->toRow}});
    }
    return moves;
}

std::vector<std::string> texts(const MoveList& list) {
    std::vector<std::string> out;
    for (const MoveListEntry& entry : list.entries()) {
        out.push_back(entry.text);
    }
    return out;
}

// Two red chariots against a lone general on d9: one rank closed, one open.
const char* const CHARIOTS = "3k5/1R7/9/9/9/9/9/9/R8/4K4 w";

TEST(MoveListTest, MarksCheckAndMate) {
    struct Case {
        const char* move;
        const char* wxf;
    };
    const Case cases[] = {
        {"a1a9", "R9+8#"},                 // the general has nowhere to go
        {"b8b9", "R8+1\xE2\x80\xA0"},      // check, the general steps to d8
        {"a1a2", "R9+1"},                  // quiet
    };
    for (const Case& c : cases) {
        // A fresh list for each case, so that update has no entries from the case before to
        // compare with.
        MoveList list;
        EXPECT_TRUE(list.update(fen(CHARIOTS), iccsMoves({c.move}), Notation::Wxf));
        EXPECT_EQ(texts(list), std::vector<std::string>{c.wxf}) << c.move;
    }
}

TEST(MoveListTest, FollowsTheGameThroughMovesUndoAndNotation) {
    const FenPosition start = fen(START_FEN);
    MoveList list;
    EXPECT_TRUE(list.update(start, iccsMoves({"h2e2", "h9g7"}), Notation::Wxf));
    EXPECT_EQ(texts(list), (std::vector<std::string>{"C2.5", "H8+7"}));
    // The same start, moves and notation again: the return value tells whether the list changed,
    // not whether the moves were good.
    EXPECT_FALSE(list.update(start, iccsMoves({"h2e2", "h9g7"}), Notation::Wxf));
    EXPECT_TRUE(list.update(start, iccsMoves({"h2e2", "h9g7", "h0g2"}), Notation::Wxf));
    EXPECT_EQ(texts(list), (std::vector<std::string>{"C2.5", "H8+7", "H2+3"}));
    // An undo, then another move in its place.
    EXPECT_TRUE(list.update(start, iccsMoves({"h2e2"}), Notation::Wxf));
    EXPECT_EQ(texts(list), std::vector<std::string>{"C2.5"});
    EXPECT_TRUE(list.update(start, iccsMoves({"h2e2", "b9c7"}), Notation::Wxf));
    // Files are counted from each player's own right: red's h2e2 runs from file 2 to 5, black's
    // b9c7 from file 2 to 3.
    EXPECT_EQ(texts(list), (std::vector<std::string>{"C2.5", "H2+3"}));
    EXPECT_TRUE(list.update(start, iccsMoves({"h2e2", "b9c7"}), Notation::Chinese));
    EXPECT_EQ(texts(list), (std::vector<std::string>{"炮二平五", "马２进３"}));
    EXPECT_TRUE(list.update(start, {}, Notation::Chinese));
    EXPECT_TRUE(list.entries().empty());
}

TEST(MoveListTest, NumbersPairsFromTheSideThatStarts) {
    // Black to move first: its move is move 1, red's answer move 2.
    const FenPosition start = fen("3k5/9/9/9/9/9/9/9/R8/4K4 b");
    MoveList list;
    list.update(start, iccsMoves({"d9d8", "a1a2", "d8d9"}), Notation::Iccs);
    ASSERT_EQ(list.entries().size(), 3u);
    // Each pair is the move number and whether red moved. The number goes up before red's move, so
    // black's opening move has number 1 to itself.
    const std::pair<std::size_t, bool> expected[] = {{1, false}, {2, true}, {2, false}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list.entries()[i].moveNumber, expected[i].first) << i;
        EXPECT_EQ(list.entries()[i].red, expected[i].second) << i;
    }
}

TEST(MoveListTest, StopsBeforeAMoveThatIsNotLegal) {
    const FenPosition start = fen(START_FEN);
    MoveList list;
    // The cannon has left h2 after the first move, so the second h2e2 has no piece to move. The
    // h9g7 behind it is dropped too, though black could play it.
    list.update(start, iccsMoves({"h2e2", "h2e2", "h9g7"}), Notation::Wxf);
    EXPECT_EQ(texts(list), std::vector<std::string>{"C2.5"});
    // Still no change on a repeat, although the list holds one entry for the three moves given.
    EXPECT_FALSE(list.update(start, iccsMoves({"h2e2", "h2e2", "h9g7"}), Notation::Wxf));
}

} // namespace
