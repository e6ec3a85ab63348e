#include "TestSupport.h"

#include "ai/xqwlight/Engine.h"
#include "ai/xqwlight/MayGiveCheck.h"

#include <random>

using namespace xqwlight;

namespace {

// Every quiet move of the position that checks must pass the test; returns how many quiet
// moves it ruled out.
int CheckQuietMoves(PositionStruct& pos, const std::string& where) {
    int moves[MOVE_LIST_CAPACITY];
    const int count = pos.GenerateMoves(moves, 0);
    int ruledOut = 0;
    for (int i = 0; i < count; ++i) {
        const int mv = moves[i];
        if (pos.squares[Dst(mv)] != 0) {
            continue;
        }
        const bool may = MayGiveCheck(pos, mv);
        if (!pos.MakeMove(mv)) {
            continue;
        }
        const bool checks = pos.InCheck();
        pos.UnmakeMove();
        EXPECT_TRUE(may || !checks) << where << " " << IccsFromMove(mv);
        ruledOut += may ? 0 : 1;
    }
    return ruledOut;
}

} // namespace

// The checks a quiet move can give, one way each: the mover's own attack, a line opened,
// a cannon's screen made, a horse's leg freed.
TEST(XqwlightMayGiveCheck, PassesEachKindOfCheck) {
    struct Case {
        const char* name;
        const char* fen;
        const char* move;
    };
    const Case cases[] = {
        {"chariot to the king's file", "3k5/9/9/9/9/9/9/9/9/R3K4 w", "a0d0"},
        {"horse jump", "3k5/9/9/9/5N3/9/9/9/9/4K4 w", "f5e7"},
        {"chariot behind a piece that steps aside", "4k4/9/9/9/9/9/9/4N4/9/3KR4 w", "e2c3"},
        {"cannon screen made", "4k4/9/9/2N6/4C4/9/9/9/9/3K5 w", "c6e7"},
        {"horse leg freed", "3k5/4P4/4N4/9/9/9/9/9/9/4K4 w", "e8f8"},
    };
    for (const Case& c : cases) {
        auto engine = std::make_unique<Engine>();
        ASSERT_TRUE(SetupFen(engine->position, c.fen)) << c.name;
        const int mv = MoveFromIccs(c.move);
        ASSERT_TRUE(engine->position.LegalAndSafe(mv)) << c.name;
        EXPECT_TRUE(MayGiveCheck(engine->position, mv)) << c.name;
        ASSERT_TRUE(engine->position.MakeMove(mv)) << c.name;
        EXPECT_TRUE(engine->position.InCheck()) << c.name;
    }
}

// Along random games from the start and from two middlegames no checking quiet move is
// ruled out, while most quiet moves are.
TEST(XqwlightMayGiveCheck, NeverRulesOutACheckAlongRandomGames) {
    const char* const starts[] = {
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
        "r2akab1r/3n5/4b3n/p1p1pRp1p/9/2P3P2/P3P3c/N2C3C1/4A4/1RBAK1B2 w",
        "1rbaka2R/5r3/6n2/2p1p1p2/4P1bP1/PpC3Bc1/1nPR2P2/2N2AN2/1c2K1p2/2BAC4 w",
    };
    std::mt19937 random(7);
    int ruledOut = 0;
    for (const char* fen : starts) {
        for (int game = 0; game < 20; ++game) {
            auto engine = std::make_unique<Engine>();
            ASSERT_TRUE(SetupFen(engine->position, fen));
            PositionStruct& pos = engine->position;
            for (int ply = 0; ply < 80; ++ply) {
                const std::string where = std::string(fen) + " game " + std::to_string(game) +
                                          " ply " + std::to_string(ply);
                ruledOut += CheckQuietMoves(pos, where);
                int moves[MOVE_LIST_CAPACITY];
                const int count = pos.GenerateMoves(moves, 0);
                int legal[MOVE_LIST_CAPACITY];
                int legalCount = 0;
                for (int i = 0; i < count; ++i) {
                    if (pos.MakeMove(moves[i])) {
                        pos.UnmakeMove();
                        legal[legalCount++] = moves[i];
                    }
                }
                if (legalCount == 0) {
                    break;
                }
                pos.MakeMove(legal[random() % legalCount]);
            }
        }
    }
    EXPECT_GT(ruledOut, 10000);
}
