// The computer's answer to a draw offer, from its search of the position with the player to
// move.
#include "game/DrawOffer.h"

#include <gtest/gtest.h>

namespace {

// The score and the mate are from the player's side: 150 means the player is better, and a mateIn
// of -2 means the computer mates.
SearchReport report(int scoreCp, std::optional<int> mateIn = std::nullopt) {
    SearchReport r;
    r.best = Move{{7, 2}, {4, 2}};
    r.scoreCp = scoreCp;
    r.mateIn = mateIn;
    return r;
}

} // namespace

TEST(DrawOffer, TheComputerTakesADrawOnlyPastMoveTwentyAndNoBetterThanLevel) {
    struct Case {
        const char* why;
        int plies;
        SearchReport search;
        bool accepted;
    };
    SearchReport failed = report(0);
    // The score stays 0, which would be accepted at 60 plies, so the refusal can only come from
    // the missing move or the error.
    failed.best = Move::none();
    failed.error = "the position does not set up";
    // Plies count both sides, so 40 is twenty full moves and 39 is one short, refused even at 500.
    const Case cases[] = {
        {"level after move 20", 40, report(0), true},
        {"the player better", 60, report(150), true},
        {"the computer better", 60, report(-1), false},
        {"the player mates", 60, report(0, 3), true},
        {"the computer mates", 60, report(0, -2), false},
        {"before move 20", 39, report(500), false},
        {"no search result", 60, failed, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drawoffer::computerAccepts(c.plies, c.search), c.accepted) << c.why;
    }
}
