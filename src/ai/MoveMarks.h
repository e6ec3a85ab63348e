#pragma once

#include <optional>

// The marks of a reviewed game's moves: a move that lost its mover enough (the score before
// it minus the score after it, from the mover's view) is a mistake or a blunder. Scores go
// on one scale first: centipawns capped at +-kCpCap, a mate in N as +-(kMateValue - N), so a
// quicker mate counts more and any mate more than any material.
namespace movemarks {

inline constexpr int kMistakeLoss = 100;
inline constexpr int kBlunderLoss = 300;
inline constexpr int kCpCap = 10'000;
inline constexpr int kMateValue = 20'000;

// A position's score from red's view.
struct PositionScore {
    bool known = false;
    // The side to move has no legal move: the game is over and that side lost.
    bool over = false;
    bool redWon = false;
    int cp = 0;
    std::optional<int> mateIn; // moves; positive: red mates, negative: black does
};

enum class Mark { None, Mistake, Blunder };

// The score on the common scale (red's view); an unknown score counts as even.
int scaleOf(const PositionScore& score);
// What the mover lost by the move from `before` to `after`.
int lossOf(const PositionScore& before, const PositionScore& after, bool redMoved);
Mark markOfLoss(int loss);
inline Mark markOf(const PositionScore& before, const PositionScore& after, bool redMoved) {
    return markOfLoss(lossOf(before, after, redMoved));
}

} // namespace movemarks
