#include "ai/haqikid/State.h"

// Check detection. StupidInCheck looks at every line through the king; the search's own
// tests look only at the lines through the two squares of the last move, which is all a
// move can change.
namespace haqikid {
namespace {

constexpr bool isEnemy(int piece, int enemySide) {
    return (piece & 48) == enemySide;
}

// An enemy pawn next to the king attacks it unless it stands behind it.
constexpr bool pawnAttacks(int side, int dir) {
    return dir == 1 || dir == -1 || (dir == 20 && side == SIDE_FIRST) ||
           (dir == -20 && side == SIDE_SECOND);
}

int walk(int s, int dir) {
    do {
        s += dir;
    } while (S.at(s) == 0);
    return s;
}

int relation(int d) {
    return d < -RELATION_OFFSET || d > RELATION_OFFSET ? 0
                                                       : Relations.captCode[d + RELATION_OFFSET];
}

// Along the line from the king k towards square toward: an enemy chariot as the first piece
// (or, for a direct check, an enemy pawn right next to the king), or an enemy cannon as
// the second.
bool lineCheck(int side, int k, int toward, bool direct) {
    const int d = toward - k;
    if ((relation(d) & LINE) == 0) {
        return false;
    }
    const int enemy = side ^ 48;
    const int dir = Relations.deltaVec[d + RELATION_OFFSET];
    int s = walk(k, dir);
    int p = S.at(s);
    if (isEnemy(p, enemy)) {
        const int kind = kindOf(p);
        if (kind == CHARIOT || (direct && kind == PAWN && s == k + dir && pawnAttacks(side, dir))) {
            return true;
        }
    }
    if (p == GUARD) {
        return false;
    }
    p = S.at(walk(s, dir));
    return isEnemy(p, enemy) && kindOf(p) == CANNON;
}

// An enemy horse (of side `enemy`) that jumps to k over the diagonal neighbour k + d.
bool horseThroughLeg(int k, int d, int enemy) {
    for (int h : horsesThroughLeg(d)) {
        const int p = S.at(k + h);
        if (isEnemy(p, enemy) && kindOf(p) == HORSE) {
            return true;
        }
    }
    return false;
}

} // namespace

bool StupidInCheck(int side, int k) {
    const int enemy = side ^ 48;
    for (int dir : {1, -1, 20, -20}) {
        int s = walk(k, dir);
        int p = S.at(s);
        if (isEnemy(p, enemy)) {
            const int kind = kindOf(p);
            if (kind == KING || kind == CHARIOT ||
                (kind == PAWN && s == k + dir && pawnAttacks(side, dir))) {
                return true;
            }
        }
        if (p == GUARD) {
            continue;
        }
        p = S.at(walk(s, dir));
        if (isEnemy(p, enemy) && kindOf(p) == CANNON) {
            return true;
        }
    }
    for (int leg : {21, -21, 19, -19}) {
        if (S.at(k + leg) == 0 && horseThroughLeg(k, leg, enemy)) {
            return true;
        }
    }
    return false;
}

bool checkedByLastMove(int side, int from, int to) {
    const int k = S.pos[side];
    if (k == CAPTURED) {
        return false;
    }
    const int enemy = side ^ 48;
    if (lineCheck(side, k, to, true)) {
        return true;
    }
    if (relation(to - k) == HORSE_JUMP) {
        const int p = S.at(to);
        const int leg = to + Relations.horseLeg[k - to + RELATION_OFFSET];
        if (isEnemy(p, enemy) && kindOf(p) == HORSE && S.at(leg) == 0) {
            return true;
        }
    }
    if (lineCheck(side, k, from, false)) {
        return true;
    }
    return relation(from - k) == DIAGONAL && S.at(from) == 0 && horseThroughLeg(k, from - k, enemy);
}

bool lastMoveIllegal(int side, int from, int to) {
    const int mover = side ^ 48;
    const int k = S.pos[mover];
    if (k == CAPTURED) {
        return false;
    }
    // The moved piece became the only screen between the mover's king and a cannon.
    int d = to - k;
    if (relation(d) & LINE) {
        const int dir = Relations.deltaVec[d + RELATION_OFFSET];
        const int s = walk(k, dir);
        if (s == to) {
            const int p = S.at(walk(s, dir));
            if (isEnemy(p, side) && kindOf(p) == CANNON) {
                return true;
            }
        }
    }
    // The piece left a line: a chariot, the other king or a cannon behind one screen.
    d = from - k;
    const int rel = relation(d);
    if (rel & LINE) {
        const int dir = Relations.deltaVec[d + RELATION_OFFSET];
        const int s = walk(k, dir);
        int p = S.at(s);
        if (isEnemy(p, side) && (kindOf(p) == CHARIOT || kindOf(p) == KING)) {
            return true;
        }
        if (p != GUARD) {
            p = S.at(walk(s, dir));
            if (isEnemy(p, side) && kindOf(p) == CANNON) {
                return true;
            }
        }
    }
    // The piece was the leg of a horse.
    return rel == DIAGONAL && S.at(from) == 0 && horseThroughLeg(k, d, side);
}

} // namespace haqikid
