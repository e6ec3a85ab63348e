#include "ai/haqikid/State.h"

// The evaluation besides the piece-square balance the search keeps incrementally: the
// material table of each side's attackers against the other's defenders, and the safety
// of a king still on its home square along the central file.
namespace haqikid {
namespace {

constexpr int HOME_FIRST = squareAt(0, 4);
constexpr int HOME_SECOND = squareAt(9, 4);

int nextOnFile(int s, int dir) {
    do {
        s += dir;
    } while (S.at(s) == 0);
    return s;
}

bool is(int piece, int side, Kind kind) {
    return (piece & 48) == side && kindOf(piece) == kind;
}

// Worth of the first piece on the file as a screen: strong pieces more, and more when they
// stand right in front of the king.
int screenWeight(int piece, bool adjacent) {
    if (isStrong(piece)) {
        return adjacent ? 30 : 20;
    }
    return adjacent ? 10 : 0;
}

} // namespace

int kingFileTerm() {
    int f = 0;
    if (S.pos[SIDE_FIRST] == HOME_FIRST) {
        const int k = HOME_FIRST;
        if (is(S.at(k + 20), SIDE_FIRST, ADVISOR)) {
            f += 10;
        }
        const int s1 = nextOnFile(k, 20);
        const int p1 = S.at(s1);
        if (is(p1, SIDE_SECOND, CANNON)) {
            f -= 30;
        } else if (p1 != GUARD) {
            const int w = screenWeight(p1, s1 == k + 20);
            const int s2 = nextOnFile(s1, 20);
            const int p2 = S.at(s2);
            if (p2 == SIDE_SECOND) {
                // Kings facing across one piece: that piece is pinned.
                if ((p1 & 48) == SIDE_SECOND) {
                    const bool strong = isStrong(p1);
                    f += rowOf(s2) == 8 ? (strong ? 30 : 10) : (strong ? 20 : 0);
                } else {
                    f -= w;
                }
                return f;
            }
            if (p2 != GUARD) {
                int w2 = isStrong(p2) ? w + 20 : w;
                if (is(p2, SIDE_SECOND, CHARIOT)) {
                    f -= w;
                    w2 = 20;
                }
                if (rowOf(s2) < 9 && is(S.at(nextOnFile(s2, 20)), SIDE_SECOND, CANNON)) {
                    f -= w2;
                }
            }
        }
    }
    if (S.pos[SIDE_SECOND] == HOME_SECOND) {
        const int k = HOME_SECOND;
        if (is(S.at(k - 20), SIDE_SECOND, ADVISOR)) {
            f -= 10;
        }
        const int s1 = nextOnFile(k, -20);
        const int p1 = S.at(s1);
        if (is(p1, SIDE_FIRST, CANNON)) {
            f += 30;
        } else if (p1 != GUARD) {
            const int w = screenWeight(p1, s1 == k - 20);
            const int s2 = nextOnFile(s1, -20);
            const int p2 = S.at(s2);
            if (p2 != GUARD) {
                int w2 = isStrong(p2) ? w + 20 : w;
                if (is(p2, SIDE_FIRST, CHARIOT)) {
                    f += w;
                    w2 = 20;
                }
                if (rowOf(s2) > 0 && is(S.at(nextOnFile(s2, -20)), SIDE_FIRST, CANNON)) {
                    f += w2;
                }
            }
        }
    }
    return f;
}

int Evaluate(int side) {
    const int low = materialTable[S.materialIndex & 0xFFFF];
    const int high = materialTable[S.materialIndex >> 16];
    const int f = kingFileTerm();
    return side == SIDE_FIRST ? low - high + f : high - low - f;
}

} // namespace haqikid
