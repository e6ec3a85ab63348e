#include "TestSupport.h"

#include "ai/xqwlight/Engine.h"
#include "ai/xqwlight/Perft.h"

using namespace xqwlight;

TEST(XqwlightPerftDeep, DepthFourOfEveryReferencePosition) {
    for (const auto& row : xqtest::readPerftTable()) {
        if (row.counts.size() < 4) {
            continue;
        }
        xqtest::Board board(row.fen);
        EXPECT_EQ(Perft(board.pos, 4), row.counts[3]) << row.id;
    }
}

// A full-strength search from the start without the book answers a legal move and
// leaves the position as it was.
TEST(XqwlightSearchDeep, DepthSevenFromTheStart) {
    auto engine = std::make_unique<Engine>();
    engine->InitGame(7);
    SearchLimits limits;
    limits.maxDepth = 7;
    limits.budgetMicros = 1'000'000'000;
    limits.useBook = false;
    const std::uint32_t key = engine->position.zobrist.key;
    const int mv = engine->Think(limits);
    EXPECT_TRUE(engine->position.LegalAndSafe(mv));
    EXPECT_EQ(engine->position.zobrist.key, key);
    EXPECT_EQ(engine->position.nMoveNum, 1);
}
