/*
 * Checks how a move is marked from the scores before and after it, and how scores of different
 * kinds are ordered. Three small builders make centipawn, mate and finished-game scores; a table
 * feeds pairs of them to markOf, and the last test compares them through scaleOf.
 */
#include "ai/MoveMarks.h"

#include <gtest/gtest.h>

namespace {

using movemarks::Mark;
using movemarks::PositionScore;

PositionScore cp(int value) {
    PositionScore score;
    score.known = true;
    score.cp = value;
    return score;
}

// The sign names the winner: positive when red mates, negative when black does.
PositionScore mate(int moves) {
    PositionScore score;
    score.known = true;
    score.mateIn = moves;
    return score;
}

PositionScore over(bool redWon) {
    PositionScore score;
    // known is not set here, so a finished game has to count by over and redWon alone.
    score.over = true;
    score.redWon = redWon;
    return score;
}

// Scores are from red's view; the loss is the mover's, so black loses when the score rises.
TEST(MoveMarks, ThresholdsAndMatesFromTheMoversView) {
    // Losses of 100 and 300 are the first to earn a mark: 50 to -50 is a mistake, 50 to -49 is
    // none. In the cap row the raw drop is 20050, so None holds only if 30000 is first cut to
    // below 10050.
    const struct {
        const char* what;
        PositionScore before;
        PositionScore after;
        bool redMoved;
        Mark mark;
    } cases[] = {
        {"a small loss", cp(50), cp(-49), true, Mark::None},
        {"exactly a mistake", cp(50), cp(-50), true, Mark::Mistake},
        {"just under a blunder", cp(0), cp(-299), true, Mark::Mistake},
        {"exactly a blunder", cp(0), cp(-300), true, Mark::Blunder},
        {"a gain for red", cp(0), cp(500), true, Mark::None},
        {"black loses as the score rises", cp(0), cp(300), false, Mark::Blunder},
        {"black gains as the score falls", cp(0), cp(-300), false, Mark::None},
        {"letting a mate in", cp(200), mate(-3), true, Mark::Blunder},
        {"letting a mate go", mate(2), cp(900), true, Mark::Blunder},
        {"delaying one's own mate", mate(2), mate(4), true, Mark::None},
        {"hastening one's own defeat", mate(-5), mate(-2), true, Mark::None},
        {"the mating move", mate(1), over(true), true, Mark::None},
        {"black's mating move", mate(-1), over(false), false, Mark::None},
        {"centipawns beyond the cap", cp(30'000), cp(9'950), true, Mark::None},
        {"an unknown score counts as even", PositionScore{}, cp(-150), true, Mark::Mistake},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(movemarks::markOf(c.before, c.after, c.redMoved), c.mark) << c.what;
    }
}

TEST(MoveMarks, AQuickerMateWeighsMoreAndAnyMateMoreThanMaterial) {
    EXPECT_GT(movemarks::scaleOf(mate(1)), movemarks::scaleOf(mate(5)));
    EXPECT_GT(movemarks::scaleOf(mate(60)), movemarks::scaleOf(cp(1'000'000)));
    EXPECT_LT(movemarks::scaleOf(mate(-60)), movemarks::scaleOf(cp(-1'000'000)));
    // This order keeps red's mating move, from mate(1) to over(true), from counting as a loss.
    EXPECT_GT(movemarks::scaleOf(over(true)), movemarks::scaleOf(mate(1)));
}

} // namespace
