#include "TestPosition.h"

#include "ai/haqikid/AI_HaQiKid.h"
#include "ai/referee/Referee.h"
#include "ai/xqwlight/AI_XQWLight.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

int refereeMove(int r1, int c1, int r2, int c2) {
    return (r1 + 3) * 16 + c1 + 3 + 256 * ((r2 + 3) * 16 + c2 + 3);
}

// Plays HaQiKiD against XQWLight through their adapters, checking every move with the
// referee. Returns the number of plies played; the game ends when the side to move has no
// legal move or after maxPlies.
int playMatch(bool haqikidFirst, int level, int maxPlies) {
    auto haqikid = AI_HaQiKid::init();
    auto xqwlight = AI_XQWLight::init();
    haqikid->initGame();
    xqwlight->initGame();
    HaQiKiD_SetRandomSeed(11);
    haqikid->setDifficultyLevel(level);
    xqwlight->setDifficultyLevel(level);
    Referee_init_game();
    AIEngine* engines[2] = {haqikidFirst ? static_cast<AIEngine*>(haqikid.get()) : xqwlight.get(),
                            haqikidFirst ? static_cast<AIEngine*>(xqwlight.get()) : haqikid.get()};
    int ply = 0;
    for (; ply < maxPlies && Referee_is_mate() == 0; ++ply) {
        int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        engines[ply % 2]->generateMove(&r1, &c1, &r2, &c2);
        const int move = refereeMove(r1, c1, r2, c2);
        EXPECT_EQ(Referee_is_legal_move(move), 1) << "ply " << ply;
        int captured = 0;
        EXPECT_EQ(Referee_make_move(move, &captured), 1) << "ply " << ply;
        if (testing::Test::HasFailure()) {
            break;
        }
        engines[(ply + 1) % 2]->onHumanMove(r1, c1, r2, c2);
    }
    std::printf("match: %d plies, %s\n", ply, Referee_is_mate() ? "mate" : "unfinished");
    return ply;
}

} // namespace

TEST(HaqikidMatch, WholeGameAgainstXqwlightIsLegal) {
    const int plies = playMatch(true, 2, 300);
    EXPECT_GT(plies, 0);
}

TEST(HaqikidMatch, MovingSecondAgainstXqwlightIsLegal) {
    const int plies = playMatch(false, 2, 300);
    EXPECT_GT(plies, 0);
}
