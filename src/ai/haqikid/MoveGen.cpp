#include "ai/haqikid/Directions.h"
#include "ai/haqikid/State.h"

namespace haqikid {

// Pieces from offset 15 down to 0 (pawns first, the king last). Captures go below mid and
// quiet moves above it, so the node's list [firstCapture, endQuiet) has captures first.
// Sort keys: a capture gains the victim's worth less a sixteenth of the mover's, a quiet
// move the change of the mover's piece-square value (biased by 0x80).
bool generateMoves(int side, Move* mid, Move*& firstCapture, Move*& endQuiet, bool capturesOnly) {
    Move* captures = mid;
    Move* quiet = mid;
    const auto& steps = Directions.steps;
    const auto& block = Directions.block;
    for (int piece = side + 15; piece >= side; --piece) {
        const int f = S.pos[piece];
        if (f == CAPTURED) {
            continue;
        }
        const auto& pst = S.PST[piece];
        const int kind = kindOf(piece);
        const Move from = static_cast<Move>(f) << 8;
        auto addQuiet = [&](int t) {
            const Move key = static_cast<std::uint8_t>((pst[t] - pst[f]) ^ 0x80);
            *quiet++ = key << 24 | from | static_cast<Move>(t);
        };
        // False when the victim is the enemy king.
        auto addCapture = [&](int t, int victim) {
            if ((victim & 15) == 0) {
                return false;
            }
            const Move key = static_cast<std::uint8_t>(S.PST[victim][t] - (pst[f] >> 4));
            *--captures = key << 24 | from | static_cast<Move>(t);
            return true;
        };
        for (int n = Directions.firstDirTab[firstDir(piece) + f]; steps[n] != 0; ++n) {
            const int step = steps[n];
            if (block[n] != 0 && S.at(f + block[n]) != 0) {
                continue;
            }
            int t = f + step;
            if (kind == CHARIOT || kind == CANNON) {
                while (S.at(t) == 0) {
                    if (!capturesOnly) {
                        addQuiet(t);
                    }
                    t += step;
                }
                if (kind == CANNON) {
                    if (S.at(t) == GUARD) {
                        continue;
                    }
                    do {
                        t += step;
                    } while (S.at(t) == 0);
                }
            }
            const int victim = S.at(t);
            if (victim == 0) {
                if (!capturesOnly) {
                    addQuiet(t);
                }
            } else if ((victim & side) == 0 && !addCapture(t, victim)) {
                firstCapture = captures;
                endQuiet = quiet;
                return false;
            }
        }
    }
    firstCapture = captures;
    endQuiet = quiet;
    return true;
}

} // namespace haqikid
