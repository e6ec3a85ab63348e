/*
 * Checks the material balance that StaticExchange gives for one move, seen from the side that
 * makes it, when both sides may go on capturing on the target square. Each case sets up a small
 * position, confirms that the move is legal there and compares the balance.
 */
#include "TestSupport.h"

#include "ai/xqwlight/Engine.h"
#include "ai/xqwlight/StaticExchange.h"

using namespace xqwlight;

// Each exchange as a player counts it: chariot 900, cannon 450, horse 400, pawn 100.
TEST(XqwlightStaticExchange, BalancesOfCapturesOnOneSquare) {
    struct Case {
        const char* name;
        const char* fen;
        const char* move;
        int balance;
    };
    // Taking a defended pawn with a chariot gives 100 - 900 = -800. With a second chariot behind
    // it the sum is 100 - 900 + 900 = 100. A horse that takes a chariot and is retaken by a pawn
    // gives 900 - 400 = 500. Quiet moves start from 0, so a chariot put where it is simply taken
    // counts -900.
    const Case cases[] = {
        {"undefended pawn", "3k5/9/9/9/9/p8/9/9/9/R3K4 w", "a0a4", 100},
        {"pawn defended by a chariot", "r2k5/9/9/9/9/p8/9/9/9/R3K4 w", "a0a4", -800},
        {"pawn defended by a cannon over a screen", "c2k5/9/n8/9/9/p8/9/9/9/R3K4 w", "a0a4",
         -800},
        {"cannon without a screen does not defend", "c2k5/9/9/9/9/p8/9/9/9/R3K4 w", "a0a4", 100},
        {"second chariot behind the first", "r2k5/9/9/9/9/p8/9/9/R8/R3K4 w", "a1a4", 100},
        {"crossed pawn defends beside it", "3r1k3/9/9/3NP4/9/9/9/9/9/4K4 b", "d9d6", -500},
        {"pawn at home does not defend beside it", "3r1k3/9/9/9/9/9/3NP4/9/9/4K4 b", "d9d3",
         400},
        {"horse takes a chariot a pawn defends", "3k5/9/3p5/3r5/9/2N6/9/9/9/4K4 w", "c4d6", 500},
        {"a quiet move to a square the king defends", "3k5/9/9/9/3r5/9/9/9/9/R3K4 w", "a0d0", 0},
        {"a quiet move to an attacked square", "3k5/9/9/9/3r5/9/9/9/9/R3K4 w", "a0a5", -900},
    };
    for (const Case& c : cases) {
        auto engine = std::make_unique<Engine>();
        ASSERT_TRUE(SetupFen(engine->position, c.fen)) << c.name;
        const int mv = MoveFromIccs(c.move);
        ASSERT_TRUE(engine->position.LegalAndSafe(mv)) << c.name;
        EXPECT_EQ(StaticExchange(engine->position, mv), c.balance) << c.name;
    }
}
