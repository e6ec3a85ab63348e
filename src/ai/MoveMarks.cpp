/*
 * Puts two scores on one red-view scale, subtracts them and flips the sign for black, then grades
 * the loss.
 */
#include "ai/MoveMarks.h"

#include <algorithm>
#include <cstdlib>

namespace movemarks {

int scaleOf(const PositionScore& score) {
    if (score.over) {
        return score.redWon ? kMateValue : -kMateValue;
    }
    if (!score.known) {
        return 0;
    }
    if (score.mateIn) {
        // The cap at 9,999 keeps mates above kCpCap: mate in 3 gives 19,997.
        const int n = std::min(std::abs(*score.mateIn), kCpCap - 1);
        return *score.mateIn >= 0 ? kMateValue - n : -(kMateValue - n);
    }
    return std::clamp(score.cp, -kCpCap, kCpCap);
}

int lossOf(const PositionScore& before, const PositionScore& after, bool redMoved) {
    // Black moving from -50 to 100 loses -1 * (-50 - 100) = 150.
    return (redMoved ? 1 : -1) * (scaleOf(before) - scaleOf(after));
}

Mark markOfLoss(int loss) {
    if (loss >= kBlunderLoss) {
        return Mark::Blunder;
    }
    if (loss >= kMistakeLoss) {
        return Mark::Mistake;
    }
    return Mark::None;
}

} // namespace movemarks
