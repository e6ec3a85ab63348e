/*
 * Finds what a move threatens in three passes over one board: it lists the mover's captures after
 * the move, takes the move back to drop those that were already there, then replays it and tries
 * each capture that is left. The work is done on the caller's `after`, so every trial is undone
 * before the next read of the board. The square lists say only what a piece reaches; legality is
 * asked separately, on the captures that remain.
 */
#include "game/PlyThreat.h"

namespace {

using Square = Rules::Square;

constexpr int other(int color) {
    return color == COLOR_RED ? COLOR_GREEN : COLOR_RED;
}

bool reaches(const Rules& rules, Square from, Square target) {
    Rules::SquareBuffer targets;
    rules.destinations(from, targets);
    for (const Square s : targets) {
        if (s == target) {
            return true;
        }
    }
    return false;
}

// Row 0 is red's back rank, so red is across from row 5 up and green from row 4 down: a red
// soldier on row 4 is still at home, a green one there has crossed.
bool acrossRiver(int unique, Square s) {
    return colorOfUnique(unique) == COLOR_RED ? Rules::rowOf(s) >= 5 : Rules::rowOf(s) <= 4;
}

// Generals and soldiers at home neither chase nor count as chased.
bool takesPartInChase(int unique, Square s) {
    const int type = typeOfUnique(unique);
    return type != PIECE_TUONG && (type != PIECE_TOT || acrossRiver(unique, s));
}

// Can `color` legally capture on the square (in the position as it stands)?
bool canRecapture(Rules& rules, int color, Square target) {
    for (const Square s : Rules::boardSquares()) {
        const int value = rules.at(s);
        if (value < EMPTY_GRID && colorOfUnique(value) == color && reaches(rules, s, target) &&
            rules.isLegalMove(s, target)) {
            return true;
        }
    }
    return false;
}

struct Attack {
    Square attacker;
    Square victim;
};

} // namespace

PlyThreat PlyThreat::of(Rules& after, const PieceIds& ids, Square from, Square to) {
    PlyThreat threat;
    const int mover = colorOfUnique(after.at(to));
    if (after.givesCheck(mover, Rules::cellOf(to))) {
        threat.check = true;
        return threat;
    }
    // The captures S could make now, of pieces that may be chased, by pieces that may chase.
    std::array<Attack, 64> attacks;
    int count = 0;
    Rules::SquareBuffer targets;
    for (const Square x : Rules::boardSquares()) {
        const int attacker = after.at(x);
        if (attacker >= EMPTY_GRID || colorOfUnique(attacker) != mover ||
            !takesPartInChase(attacker, x)) {
            continue;
        }
        after.destinations(x, targets);
        for (const Square t : targets) {
            const int victim = after.at(t);
            // Pieces without an identity are passed over, because NO_ID (255) as a shift count
            // below would be undefined on a 64-bit word. Once 64 captures are held, later ones are
            // ignored.
            if (victim < EMPTY_GRID && ids[t] != NO_ID && takesPartInChase(victim, t) &&
                count < static_cast<int>(attacks.size())) {
                attacks[count++] = Attack{x, t};
            }
        }
    }
    if (count == 0) {
        return threat;
    }
    // Keep the new ones: seen from the position before the move, the attacker (the moved
    // piece back on its origin) did not reach the victim.
    after.unmakeMove(from, to, EMPTY_GRID);
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        // Only the moved piece stood elsewhere before the move. `kept` cannot pass `i`, so the new
        // attacks are packed into the front of the same array.
        const Square before = attacks[i].attacker == to ? from : attacks[i].attacker;
        if (!reaches(after, before, attacks[i].victim)) {
            attacks[kept++] = attacks[i];
        }
    }
    // The loop below reads attackers and victims by their squares after the move, so the move must
    // be back on the board first.
    after.makeMove(from, to);

    for (int i = 0; i < kept; ++i) {
        const Square x = attacks[i].attacker;
        const Square t = attacks[i].victim;
        const int attacker = after.at(x);
        const int victim = after.at(t);
        if (!after.isLegalMove(x, t)) {
            continue;
        }
        if (typeOfUnique(victim) == typeOfUnique(attacker) && reaches(after, t, x) &&
            after.isLegalMove(t, x)) {
            continue;
        }
        const bool chariotByMinor =
            typeOfUnique(victim) == PIECE_XE &&
            (typeOfUnique(attacker) == PIECE_MA || typeOfUnique(attacker) == PIECE_PHAO);
        bool chase = chariotByMinor;
        if (!chase) {
            // The capture is played so that recapture is judged with X on T's square and its old
            // square empty; `captured` is needed to put the victim back.
            const int captured = after.makeMove(x, t);
            chase = !canRecapture(after, other(mover), t);
            after.unmakeMove(x, t, captured);
        }
        if (chase) {
            threat.chased |= std::uint64_t{1} << ids[t];
        }
    }
    return threat;
}
