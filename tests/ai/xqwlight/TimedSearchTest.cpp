/*
 * Checks the search used by timed levels: that it finds known mates, keeps to its wall-clock
 * limit, obeys a given list of root moves and reports lines that can really be played. The timed
 * helper builds the limits that select this searcher, and the reports gathered through onIteration
 * are checked after Think returns. Reports come in two kinds, those of a finished iteration and
 * those sent from inside one, told apart by their finished flag.
 */
#include "TestSupport.h"

#include "ai/xqwlight/Engine.h"

#include <chrono>

using namespace xqwlight;

namespace {

std::unique_ptr<Engine> engineAt(const std::string& fen) {
    auto engine = std::make_unique<Engine>();
    engine->InitGame(1);
    EXPECT_TRUE(SetupFen(engine->position, fen)) << fen;
    return engine;
}

// The limits of a timed level: wall time, the hard limit, the timed searcher.
SearchLimits timed(int ms, std::vector<IterationInfo>* iterations = nullptr) {
    SearchLimits limits;
    // Set this high so that time, not depth, is what normally ends the search.
    limits.maxDepth = MAX_PLY - 1;
    limits.clock = SearchClockKind::Wall;
    // The product is formed in 64 bits. For 200 ms the hard limit is 200,000 microseconds and the
    // budget half of that, 100,000.
    limits.hardMicros = std::int64_t{ms} * 1000;
    limits.budgetMicros = limits.hardMicros / 2;
    limits.useBook = false;
    limits.reduceLateMoves = true;
    limits.timedSearch = true;
    if (iterations != nullptr) {
        limits.onIteration = [iterations](const IterationInfo& info) {
            iterations->push_back(info);
        };
    }
    return limits;
}

} // namespace

TEST(XqwlightTimedSearch, FindsTheMatesOfThePuzzles) {
    struct Case {
        const char* fen;
        int mateIn;
        const char* first;
    };
    // The score is compared exactly, so finding a longer mate would fail: a mate in 2 must score
    // MATE_SCORE - 3 and a mate in 3 MATE_SCORE - 5.
    const Case cases[] = {
        {"4k4/4aP3/3a5/1r4R2/9/9/9/r8/3K5/9 w", 2, "g6g9"},
        {"2b2ab2/4k4/5a2N/9/1N7/9/9/9/3K4n/9 w", 2, "b5c7"},
        {"4ka3/2c6/4P4/7R1/2r6/9/9/9/9/4K4 w", 3, "e7e8"},
        {"3a1aN2/5k3/9/3P5/9/9/9/5A3/6p2/3AK4 w", 3, "g9h7"},
    };
    for (const Case& c : cases) {
        std::vector<IterationInfo> iterations;
        auto engine = engineAt(c.fen);
        const int mv = engine->Think(timed(2000, &iterations));
        EXPECT_EQ(IccsFromMove(mv), c.first) << c.fen;
        ASSERT_FALSE(iterations.empty()) << c.fen;
        // Mate scores count plies from the root: mate in N moves is 2N - 1 plies.
        EXPECT_EQ(iterations.back().score, MATE_SCORE - (2 * c.mateIn - 1)) << c.fen;
        // LastNodes must take its count from the timed searcher, as that is the one these limits
        // select.
        EXPECT_EQ(engine->LastNodes(), engine->timedSearcher->nodes);
    }
}

TEST(XqwlightTimedSearch, SingleLegalMoveAndNoLegalMove) {
    auto single = engineAt("5k3/9/4r4/9/9/R8/9/9/6n2/4KA3 w");
    const int mv = single->Think(timed(1000));
    EXPECT_TRUE(single->position.LegalAndSafe(mv));
    // No nodes at all: a forced move is answered without spending the time allowed.
    EXPECT_EQ(single->LastNodes(), 0u);

    auto none = engineAt("5k3/9/4r4/9/9/R8/9/9/6n2/3AKA3 w");
    EXPECT_EQ(none->Think(timed(1000)), 0);
}

TEST(XqwlightTimedSearch, StopsAtTheHardLimitWithALegalMoveAndThePositionAsFound) {
    const char* const middlegame =
        "r2akab1r/3n5/4b3n/p1p1pRp1p/9/2P3P2/P3P3c/N2C3C1/4A4/1RBAK1B2 w";
    auto engine = engineAt(middlegame);
    engine->PrepareTimedSearch(); // its table is not made in the time measured
    const PositionStruct before = engine->position;
    // Both limits run on the same engine, so the second search also starts from whatever the first
    // left behind, and both are held against the one copy taken before them.
    for (int ms : {30, 200}) {
        std::vector<IterationInfo> iterations;
        const auto start = std::chrono::steady_clock::now();
        const int mv = engine->Think(timed(ms, &iterations));
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(engine->position.LegalAndSafe(mv)) << ms;
        // The 50 ms on top allow for the search noticing the limit late and for the scheduler: 80
        // ms and 250 ms in all.
        EXPECT_LT(took, std::chrono::milliseconds(ms + 50)) << ms;
        EXPECT_FALSE(iterations.empty()) << ms;
        EXPECT_EQ(engine->position.zobrist.key, before.zobrist.key);
        EXPECT_EQ(engine->position.nMoveNum, before.nMoveNum);
        EXPECT_EQ(engine->position.valueRed, before.valueRed);
        EXPECT_EQ(engine->position.valueBlack, before.valueBlack);
    }
}

TEST(XqwlightTimedSearch, ChoosesOnlyAmongTheRootMovesGiven) {
    auto engine = engineAt("4k4/4aP3/3a5/1r4R2/9/9/9/r8/3K5/9 w");
    SearchLimits limits = timed(300);
    // Neither move is g6g9, which mates from this position, so a search that ignored the list
    // would be drawn to a move outside it.
    limits.rootMoves = {MoveFromIccs("d1e1"), MoveFromIccs("g6h6")};
    const int mv = engine->Think(limits);
    EXPECT_TRUE(mv == limits.rootMoves[0] || mv == limits.rootMoves[1]) << IccsFromMove(mv);
}

TEST(XqwlightTimedSearch, ReportsALineOfLegalMovesFromTheMovePlayed) {
    const char* const middlegame =
        "r2akab1r/3n5/4b3n/p1p1pRp1p/9/2P3P2/P3P3c/N2C3C1/4A4/1RBAK1B2 w";
    auto engine = engineAt(middlegame);
    SearchLimits limits = timed(5000);
    limits.maxDepth = 10;
    std::vector<IterationInfo> iterations;
    limits.onIteration = [&iterations](const IterationInfo& info) { iterations.push_back(info); };
    const int mv = engine->Think(limits);
    // Exactly ten means that depth 10 was reached within the time and that each depth was reported
    // once; a report from inside an iteration would add to the count.
    ASSERT_EQ(iterations.size(), 10u);
    const std::vector<int>& line = iterations.back().pv;
    // The table's entries along the line, wherever in their bucket they sit, make it longer
    // than the move alone.
    ASSERT_GE(line.size(), 4u);
    EXPECT_EQ(line.front(), mv);
    // The line is played on a copy, one step at a time, since each move need only be legal after
    // those before it.
    PositionStruct pos = engine->position;
    for (int step : line) {
        ASSERT_TRUE(pos.LegalAndSafe(step)) << IccsFromMove(step);
        pos.MakeMove(step);
    }
}

// Deep iterations take seconds: a new best root move with an exact score is reported from
// inside one, at most every quarter second, with a legal line, before the iteration ends.
TEST(XqwlightTimedSearch, ReportsANewBestRootMoveFromInsideALongIteration) {
    const char* const middlegame =
        "r2akab1r/3n5/4b3n/p1p1pRp1p/9/2P3P2/P3P3c/N2C3C1/4A4/1RBAK1B2 w";
    auto engine = engineAt(middlegame);
    std::vector<IterationInfo> reports;
    engine->Think(timed(3000, &reports));
    // Follows the reports in order. A finished one must be exactly one deeper than the last
    // finished one, and a partial one must belong to the depth still being worked on, which is
    // also finishedDepth + 1.
    int finishedDepth = 0;
    std::int64_t lastMicros = 0;
    int partials = 0;
    for (const IterationInfo& info : reports) {
        if (info.finished) {
            EXPECT_EQ(info.depth, finishedDepth + 1);
            finishedDepth = info.depth;
        } else {
            ++partials;
            EXPECT_EQ(info.depth, finishedDepth + 1);
            // The gap is measured from the previous report of either kind, because lastMicros is
            // updated after both. A first partial report is measured from zero.
            EXPECT_GE(info.micros - lastMicros, 250'000);
            ASSERT_FALSE(info.pv.empty());
            PositionStruct pos = engine->position;
            for (int step : info.pv) {
                ASSERT_TRUE(pos.LegalAndSafe(step)) << IccsFromMove(step);
                pos.MakeMove(step);
            }
        }
        lastMicros = info.micros;
    }
    // Without at least one partial report, the checks in the branch above would never have run.
    EXPECT_GT(partials, 0);
}
