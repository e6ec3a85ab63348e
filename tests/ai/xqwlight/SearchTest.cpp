/*
 * Runs the engine's search on fixed positions and checks the move it answers, the iterations it
 * reports and the state it leaves behind. Tests build a fresh engine with engineAt, bound the
 * search with depthOnly so that depth and not time ends it, and collect the progress through the
 * onIteration callback. Where two runs are compared, they use two engines of the same seed, so
 * neither profits from what the other has stored. The flip helpers turn a position and its
 * expected move around, to try the same problem from Black's side.
 */
#include "TestSupport.h"

#include "ai/SearchRequest.h"
#include "ai/xqwlight/Engine.h"
#include "ai/xqwlight/PositionSearch.h"

#include <algorithm>
#include <cctype>

using namespace xqwlight;

namespace {

// The order matters: InitGame seeds the engine first, then SetupFen replaces the position. A FEN
// that is refused marks the test as failed, but the engine is still returned, because EXPECT does
// not stop the test.
std::unique_ptr<Engine> engineAt(const std::string& fen, std::uint32_t seed = 1) {
    auto engine = std::make_unique<Engine>();
    engine->InitGame(seed);
    EXPECT_TRUE(SetupFen(engine->position, fen)) << fen;
    return engine;
}

// Limits that only the depth cuts short.
SearchLimits depthOnly(int depth, std::vector<IterationInfo>* iterations = nullptr) {
    SearchLimits limits;
    limits.maxDepth = depth;
    // This is 1000 seconds, far more than the shallow searches here need, so the result does not
    // depend on the machine's speed.
    limits.budgetMicros = 1'000'000'000;
    limits.useBook = false;
    if (iterations != nullptr) {
        // The callback holds the bare pointer, so the caller's vector must outlive the search that
        // uses these limits.
        limits.onIteration = [iterations](const IterationInfo& info) {
            iterations->push_back(info);
        };
    }
    return limits;
}

// The same position turned by 180 degrees with the colours swapped.
std::string flipFen(const std::string& fen) {
    const std::string placement = fen.substr(0, fen.find(' '));
    // Reversing the whole string reverses the ranks and the files within each rank at once, and as
    // each run of empty squares is one digit, the counts survive. The end "3K5/9" becomes the
    // start "9/5k3" once the case is swapped.
    std::string flipped(placement.rbegin(), placement.rend());
    for (char& c : flipped) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            c = std::isupper(static_cast<unsigned char>(c))
                    ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                    : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    // The letter b also stands for a piece, but there it follows no space, so " b" matches the
    // side to move alone.
    const bool red = fen.find(" b") == std::string::npos;
    return flipped + (red ? " b" : " w");
}

std::string flipIccs(const std::string& iccs) {
    std::string out = iccs;
    for (int k = 0; k < 4; k += 2) {
        // Files mirror around e and ranks around the middle of the board: g becomes c and 6
        // becomes 3, so "g6g9" turns into "c3c0".
        out[k] = static_cast<char>('a' + 'i' - iccs[k]);
        out[k + 1] = static_cast<char>('0' + '9' - iccs[k + 1]);
    }
    return out;
}

const char* const MATE_IN_TWO = "4k4/4aP3/3a5/1r4R2/9/9/9/r8/3K5/9 w";
const char* const MIDDLEGAME = "r2akab1r/3n5/4b3n/p1p1pRp1p/9/2P3P2/P3P3c/N2C3C1/4A4/1RBAK1B2 w";

} // namespace

TEST(XqwlightSearch, SingleLegalMoveIsAnsweredWithoutSearching) {
    std::vector<IterationInfo> iterations;
    // The king on e0 is checked by the chariot on e7 and the horse on g1 together, so no block or
    // capture answers both. Stepping to e1 stays on the chariot's file, which leaves d0 as the one
    // legal move.
    auto engine = engineAt("5k3/9/4r4/9/9/R8/9/9/6n2/4KA3 w");
    const int mv = engine->Think(depthOnly(7, &iterations));
    EXPECT_TRUE(engine->position.LegalAndSafe(mv));
    EXPECT_TRUE(iterations.empty());
    EXPECT_EQ(engine->searcher.nodes, 0u);
}

TEST(XqwlightSearch, NoLegalMoveGivesZero) {
    // The same double check, but a second advisor now stands on d0 and takes away the king's last
    // square. The 0 that comes back therefore means that there is no move.
    auto engine = engineAt("5k3/9/4r4/9/9/R8/9/9/6n2/3AKA3 w");
    EXPECT_EQ(engine->Think(depthOnly(5)), 0);
}

TEST(XqwlightSearch, DepthOneAnswersALegalMove) {
    std::vector<IterationInfo> iterations;
    auto engine = engineAt(MIDDLEGAME);
    const int mv = engine->Think(depthOnly(1, &iterations));
    EXPECT_TRUE(engine->position.LegalAndSafe(mv));
    ASSERT_EQ(iterations.size(), 1u);
    EXPECT_EQ(iterations[0].depth, 1);
    EXPECT_GT(iterations[0].nodes, 0u);
}

TEST(XqwlightSearch, MateInTwoFoundAtDepthFourAndDeepeningStops) {
    std::vector<IterationInfo> iterations;
    auto engine = engineAt(MATE_IN_TWO);
    const int mv = engine->Think(depthOnly(12, &iterations));
    EXPECT_EQ(IccsFromMove(mv), "g6g9");
    ASSERT_FALSE(iterations.empty());
    // A score above WIN_SCORE marks a win already seen to its end. With 12 plies allowed, a last
    // depth of 4 or less shows that this score, not the depth limit, ended the deepening.
    EXPECT_GT(iterations.back().score, WIN_SCORE);
    EXPECT_LE(iterations.back().depth, 4);
    // Only the last iteration saw the mate.
    for (std::size_t i = 0; i + 1 < iterations.size(); ++i) {
        EXPECT_LE(iterations[i].score, WIN_SCORE);
    }
    ASSERT_FALSE(iterations.back().pv.empty());
    EXPECT_EQ(iterations.back().pv.front(), mv);

    std::vector<IterationInfo> four;
    // A second engine is used so that nothing stored by the first search can help this one.
    auto atFour = engineAt(MATE_IN_TWO);
    EXPECT_EQ(IccsFromMove(atFour->Think(depthOnly(4, &four))), "g6g9");
}

TEST(XqwlightSearch, BlackToMoveIsSearchedForBlack) {
    auto engine = engineAt(flipFen(MATE_IN_TWO));
    EXPECT_EQ(engine->position.sdPlayer, 1);
    EXPECT_EQ(IccsFromMove(engine->Think(depthOnly(4))), flipIccs("g6g9"));
}

TEST(XqwlightSearch, FixedSeedGivesTheSameChoice) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        auto a = engineAt(MIDDLEGAME, seed);
        auto b = engineAt(MIDDLEGAME, seed);
        EXPECT_EQ(a->Think(depthOnly(3)), b->Think(depthOnly(3))) << seed;
        // Equal moves could come from different searches; equal node counts show that the two runs
        // also did the same amount of work.
        EXPECT_EQ(a->searcher.nodes, b->searcher.nodes) << seed;
    }
}

// A position search with a node limit ends an iteration too deep to finish where a time
// limit would, but by a count: with the same seed the same depth, move, score and line
// each time, however slow or busy the machine.
TEST(XqwlightSearch, ANodeLimitEndsAPositionSearchAtTheSamePointEachTime) {
    SearchRequest request;
    request.fen = MIDDLEGAME;
    // Depth 40 is out of reach within 30,000 nodes, so the node limit ends the search. The checks
    // below want at least two depths completed, and allow the count to run somewhat past the
    // limit, up to 40,000.
    request.depth = 40;
    request.maxNodes = 30'000;
    auto a = engineAt(MIDDLEGAME, 5);
    auto b = engineAt(MIDDLEGAME, 5);
    const SearchReport first = SearchPosition(*a, request);
    const SearchReport again = SearchPosition(*b, request);
    EXPECT_FALSE(first.best.isNone()) << first.error;
    EXPECT_GE(first.depth, 2);
    EXPECT_LT(first.depth, 40);
    EXPECT_LT(a->LastNodes(), 40'000u);
    EXPECT_EQ(again.best, first.best);
    EXPECT_EQ(again.depth, first.depth);
    EXPECT_EQ(again.scoreCp, first.scoreCp);
    EXPECT_EQ(again.line, first.line);
}

TEST(XqwlightSearch, SearchLeavesThePositionAsFound) {
    auto engine = engineAt(MIDDLEGAME);
    // A copy by value, taken before the search. The key, the move count and both sides' values
    // change as moves are made, so a move not taken back would show in them.
    const PositionStruct before = engine->position;
    engine->Think(depthOnly(4));
    EXPECT_EQ(engine->position.zobrist.key, before.zobrist.key);
    EXPECT_EQ(engine->position.nMoveNum, before.nMoveNum);
    EXPECT_EQ(engine->position.valueRed, before.valueRed);
    EXPECT_EQ(engine->position.valueBlack, before.valueBlack);
}

TEST(XqwlightSearch, StopFlagEndsTheSearchWithAFinishedIterationsMove) {
    auto engine = engineAt(MIDDLEGAME);
    std::atomic<bool> stop{false};
    std::vector<IterationInfo> iterations;
    SearchLimits limits = depthOnly(30, &iterations);
    limits.stop = &stop;
    // This replaces the callback that depthOnly installed. It raises the flag from inside the
    // report of depth 2, so a third report would mean that the search went on to finish another
    // depth, and the answer must be the first move of the second report's line.
    limits.onIteration = [&](const IterationInfo& info) {
        iterations.push_back(info);
        if (info.depth == 2) {
            stop = true;
        }
    };
    const int mv = engine->Think(limits);
    ASSERT_EQ(iterations.size(), 2u);
    EXPECT_TRUE(engine->position.LegalAndSafe(mv));
    EXPECT_EQ(mv, iterations.back().pv.front());
}
