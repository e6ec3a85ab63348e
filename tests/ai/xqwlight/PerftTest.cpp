#include "TestSupport.h"

#include "ai/xqwlight/Perft.h"

using namespace xqwlight;

// Every reference position to the deepest depth that stays quick; depth 4 runs in the
// slow suite.
TEST(XqwlightPerft, MatchesReferenceCounts) {
    const auto rows = xqtest::readPerftTable();
    ASSERT_GE(rows.size(), 20u);
    for (const auto& row : rows) {
        xqtest::Board board(row.fen);
        for (std::size_t d = 1; d <= row.counts.size() && d <= 3; ++d) {
            if (row.counts[d - 1] > 150000) {
                break;
            }
            EXPECT_EQ(Perft(board.pos, static_cast<int>(d)), row.counts[d - 1])
                << row.id << " depth " << d;
        }
    }
}

TEST(XqwlightPerft, StartPosition) {
    xqtest::Board board;
    EXPECT_EQ(Perft(board.pos, 1), 44u);
    EXPECT_EQ(Perft(board.pos, 2), 1920u);
    EXPECT_EQ(Perft(board.pos, 3), 79666u);
}
