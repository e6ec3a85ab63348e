/*
 * Plays a short game through the Referee_ functions to check that they keep their own move count,
 * side to move and check state, apart from the engine behind the XQWLight_ functions. The
 * referee's move count starts at 0, the engine's at 1.
 */
#include "TestSupport.h"

#include "ai/referee/Referee.h"
#include "ai/xqwlight/XQWLight.h"

using namespace xqwlight;

TEST(Referee, StartValues) {
    Referee_init_game();
    EXPECT_EQ(Referee_get_nMoveNum(), 0);
    EXPECT_EQ(Referee_get_sdPlayer(), 0);
    EXPECT_EQ(Referee_is_checked(), 0);
    EXPECT_EQ(Referee_is_mate(), 0);
    int value = 0;
    EXPECT_EQ(Referee_rep_status(1, &value), 0);
}

TEST(Referee, FollowsAGameIndependentlyOfTheEngine) {
    Referee_init_game();
    XQWLight_init_game();
    int moves[MOVE_LIST_CAPACITY];
    // Five squares to the left, one to the right, one down and four up to h6, plus the capture on
    // h9 over the cannon on h7.
    EXPECT_EQ(Referee_generate_move_from(SquareOf(7, 7), moves), 12); // the h2 cannon

    int captured = -1;
    ASSERT_EQ(Referee_make_move(MoveFromIccs("h2e2"), &captured), 1);
    EXPECT_EQ(captured, 0);
    EXPECT_EQ(Referee_get_nMoveNum(), 1);
    EXPECT_EQ(Referee_get_sdPlayer(), 1);
    EXPECT_EQ(XQWLight_get_nMoveNum(), 1);
    EXPECT_EQ(XQWLight_get_sdPlayer(), 0);

    EXPECT_EQ(Referee_is_legal_move(MoveFromIccs("e6e7")), 0); // pawns never go back
    ASSERT_EQ(Referee_make_move(MoveFromIccs("a9a8"), nullptr), 1);
    // The cannon checks over the e6 pawn.
    ASSERT_EQ(Referee_make_move(MoveFromIccs("b2b4"), nullptr), 1);
    ASSERT_EQ(Referee_make_move(MoveFromIccs("a8a9"), nullptr), 1);
    ASSERT_EQ(Referee_make_move(MoveFromIccs("b4e4"), nullptr), 1);
    EXPECT_EQ(Referee_is_checked(), 1);
    EXPECT_EQ(Referee_is_mate(), 0);
    // A move that leaves the check is refused; a second screen is a defence.
    EXPECT_EQ(Referee_is_legal_move(MoveFromIccs("a9a8")), 0);
    EXPECT_EQ(Referee_make_move(MoveFromIccs("a9a8"), nullptr), 0);
    // With an advisor on e8 besides the pawn on e6, two pieces stand between the cannon on e4 and
    // the king, so the cannon no longer checks.
    EXPECT_EQ(Referee_is_legal_move(MoveFromIccs("d9e8")), 1);
    EXPECT_EQ(Referee_get_nMoveNum(), 5);
}
