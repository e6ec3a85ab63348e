/*
 * Turns a ruling into the English line the player reads: caption for a game that has ended,
 * warning for a repetition about to end it. The loser is read just for the rulings that name a
 * side.
 */
#include "game/RulingText.h"

#include "game/PieceType.h"

namespace rulingtext {

// A color other than COLOR_RED gives "Green", even the -1 of a draw, so pass the loser of a loss.
const char* sideName(int color) {
    return color == COLOR_RED ? "Red" : "Green";
}

std::string caption(const Ruling& ruling) {
    using Kind = Ruling::Kind;
    switch (ruling.kind) {
    case Kind::None:
        return "";
    case Kind::DrawByRepetition:
        return "Draw by repetition";
    case Kind::PerpetualCheck:
        return std::string(sideName(ruling.loser)) + " loses: perpetual check";
    case Kind::MutualCheck:
        return "Draw: both sides check";
    case Kind::PerpetualChase:
        return std::string(sideName(ruling.loser)) + " loses: perpetual chase";
    case Kind::MoveLimit:
        return "Draw: 60 moves without a capture";
    case Kind::NoMaterial:
        return "Draw: no pieces left to mate";
    }
    // Reached just for a kind outside the enumerators; the switch has no default case.
    return "";
}

std::string warning(const Ruling& ruling) {
    if (ruling.isNone()) {
        return "";
    }
    if (ruling.isDraw()) {
        return "Repetition: once more is a draw";
    }
    return std::string("Repetition: once more and ") + sideName(ruling.loser) + " loses";
}

} // namespace rulingtext
