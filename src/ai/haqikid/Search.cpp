#include "ai/haqikid/HaQiKiD.h"
#include "ai/haqikid/State.h"

#include <algorithm>
#include <cstdio>

// The HaQiKiD search: recursive alpha-beta in which every node deepens iteratively over
// its one move list. Scores are from the side to move's view and "delayed": a score
// beyond the node's static value shrinks by one point per ply on the way up, so a nearer
// mate and a later loss are preferred. Illegal moves are not filtered out beforehand: a
// node whose side to move can take the enemy king returns +10000, so the move that led
// there scores -10000 and is never chosen while a legal one exists.
namespace haqikid {
namespace {

constexpr int INF = 10000;
constexpr Move NULL_MOVE = 0x3C3C; // from and to square 60, which no king ever sees

bool sameMove(Move a, Move b) {
    return (a & 0xFFFF) == (b & 0xFFFF);
}

// Incremental ordering of one node's list: slot by slot, the best remaining capture; then
// up to two killers; then the quiet moves close to the best one, sorted; the rest keep
// generation order.
struct Ordering {
    int phase = 3;
    int killersPlaced = 0;
    Move* orderedTo;

    void orderSlot(Move* i, Move* mid, Move* end) {
        if (phase == 3) {
            if (i < mid) {
                std::iter_swap(i, std::max_element(i, mid)); // the first one on ties
                return;
            }
            phase = 2;
        }
        if (phase == 2) {
            const auto& killers = S.killer[S.level];
            Move* k = std::find_if(
                i, end, [&](Move m) { return sameMove(m, killers[0]) || sameMove(m, killers[1]); });
            if (killersPlaced < 2 && k != end) {
                std::rotate(i, k, k + 1);
                if (++killersPlaced == 2) {
                    phase = 1;
                }
                return;
            }
            phase = 1;
        }
        if (phase == 1 && i < end) {
            const std::int64_t threshold =
                static_cast<std::int64_t>(*std::max_element(i, end)) - 0x8000000;
            Move* front = i;
            for (Move* m = i; m < end; ++m) {
                if (static_cast<std::int64_t>(*m) > threshold) {
                    std::rotate(front, m, m + 1);
                    ++front;
                }
            }
            std::sort(i, front, comp);
        }
        phase = 0;
    }
};

void updateKiller(Move m) {
    auto& killers = S.killer[S.level];
    if (!sameMove(killers[0], m)) {
        killers[1] = killers[0];
        killers[0] = m;
    }
}

// Keeps only the root moves in S.rootMoves, captures still ending at mid and quiet moves
// still starting there, each group in its order.
void keepRootMoves(Move*& first, Move* mid, Move*& end) {
    auto allowed = [](Move m) {
        return std::any_of(S.rootMoves.begin(), S.rootMoves.end(),
                           [m](Move r) { return sameMove(m, r); });
    };
    first = std::stable_partition(first, mid, [&](Move m) { return !allowed(m); });
    end = std::stable_partition(mid, end, allowed);
}

// Plays one move of the node, scores it and takes it back.
int tryMove(Move m, int side, int inCheck, int beta, int alpha, int childMode, int childDepth,
            bool root, std::uint32_t seed) {
    const int f = moveFrom(m);
    const int t = moveTo(m);
    const int a = S.at(f);
    const int b = S.at(t);
    const std::uint32_t key = keyAfter(m);
    const int prevCount = S.revMovCnt;
    const int prevDif = S.difEval;
    const std::uint32_t prevKey = S.hashKeyL;

    if (b != 0 || (kindOf(a) == PAWN && (t - f == 20 || t - f == -20))) {
        S.revMovCnt = 0;
    } else {
        S.revMovCnt = prevCount + 1;
        switch (repetition(key, prevCount, inCheck)) {
        case Repetition::Draw:
            S.revMovCnt = prevCount;
            return 0;
        case Repetition::Lost:
            S.revMovCnt = prevCount;
            return -INF;
        default:
            break;
        }
    }

    int dif = S.PST[a][f] - prevDif - S.PST[b][t] - S.PST[a][t];
    if (root && S.Randomize != 0 && S.GamePtr < 8) {
        dif += static_cast<int>((((key ^ seed) * 756195691u) >> 27) & 15) - 8;
    }
    S.difEval = dif;
    S.repSP -= 1;
    S.repStack[S.repSP] = key;
    S.repCheck[S.repSP] = static_cast<std::uint8_t>(inCheck);
    S.hashKeyL = key;
    S.at(f) = 0;
    S.at(t) = static_cast<std::uint8_t>(a);
    S.pos[a] = static_cast<std::uint8_t>(t);
    if (b != 0) {
        S.pos[b] = CAPTURED;
        S.materialIndex -= mval[b];
    }

    int score = 0;
    if ((inCheck != 0 || kindOf(a) == KING) && StupidInCheck(side, S.pos[side])) {
        score = -INF;
    } else {
        score = -Search(-beta, -alpha, m, childMode, childDepth);
    }

    if (b != 0) {
        S.pos[b] = static_cast<std::uint8_t>(t);
        S.materialIndex += mval[b];
    }
    S.pos[a] = static_cast<std::uint8_t>(f);
    S.at(t) = static_cast<std::uint8_t>(b);
    S.at(f) = static_cast<std::uint8_t>(a);
    S.hashKeyL = prevKey;
    S.repSP += 1;
    S.difEval = prevDif;
    S.revMovCnt = prevCount;
    return score;
}

int searchNode(int alpha, int beta, Move lastMove, int mode, int depth) {
    const int side = S.stm;
    const bool root = S.level == 1;
    const int t = S.difEval + Evaluate(side) + 3;
    auto delayed = [t](int best) { return best < t ? best + 1 : best; };
    const std::uint32_t seed = root ? static_cast<std::uint32_t>(S.draw()) : 0;
    if (S.level >= MAX_LEVEL) {
        return t;
    }

    const int from = moveFrom(lastMove);
    const int to = moveTo(lastMove);
    const int inCheck = checkedByLastMove(side, from, to) ? 1 : 0;
    alpha = alpha < t ? alpha - 1 : alpha;
    beta = beta <= t ? beta - 1 : beta;
    depth += inCheck;
    const bool quiescence = depth < 1;
    int best = quiescence ? t : -INF;
    if (best >= beta) {
        return delayed(best);
    }
    if (lastMoveIllegal(side, from, to)) {
        return delayed(INF);
    }

    if (t >= beta && inCheck == 0 && !quiescence) {
        const int savedCount = S.revMovCnt;
        S.revMovCnt = 0;
        S.difEval = -S.difEval;
        const int v =
            -Search(-beta, 1 - beta, NULL_MOVE, 0, std::max(0, depth - 3 - (mode < 0 ? 1 : 0)));
        S.difEval = -S.difEval;
        S.revMovCnt = savedCount;
        if (v >= beta) {
            return delayed(beta);
        }
    }

    Move* mid = &S.moveStack[S.moveSP + NODE_SLOTS / 2];
    S.moveSP += NODE_SLOTS;
    Move* first = mid;
    Move* end = mid;
    if (!generateMoves(side, mid, first, end, quiescence)) {
        S.moveSP -= NODE_SLOTS;
        return delayed(INF);
    }

    if (root && !S.rootMoves.empty()) {
        keepRootMoves(first, mid, end);
    }

    const int target = quiescence ? 1 : depth;
    int l = root ? 1 : mode < 1 ? (target < 3 ? target : 1) : 2 - (target & 1);
    Ordering ordering{.orderedTo = first};
    Move bestMove = 0;
    bool firstIteration = true;
    while (l <= target) {
        int iterationBest = quiescence ? t : -INF;
        int a = quiescence ? std::max(alpha, t) : alpha;
        Move* bestSlot = nullptr;
        bool cutOff = false;
        bool abandoned = false;
        for (Move* i = first; i < end; ++i) {
            if (ordering.phase != 0 && i == ordering.orderedTo) {
                ordering.orderSlot(i, mid, end);
                ++ordering.orderedTo;
            }
            const int childMode = ordering.phase != 0 && firstIteration
                                      ? (i == first && (root || lastMove != 0) ? 2 : 0)
                                      : -1;
            const int score = tryMove(*i, side, inCheck, beta, a, childMode, l - 1, root, seed);
            if (score > iterationBest) {
                iterationBest = score;
                bestSlot = i;
                if (score > a) {
                    if (score >= beta) {
                        cutOff = true;
                        if (i >= mid) {
                            updateKiller(*i);
                        }
                        break;
                    }
                    a = score;
                }
            }
            if (S.interrupted || S.stopRequested.load(std::memory_order_relaxed) ||
                (S.stopFlag != nullptr && S.stopFlag->load(std::memory_order_relaxed))) {
                // The scores of this iteration are unfinished: none of them counts.
                S.interrupted = true;
                abandoned = true;
                break;
            }
            if (root && l > 1 && nowMs() - S.Ticks > S.tlim2) {
                abandoned = true; // between root moves: the moves searched so far count
                break;
            }
        }
        if (root && S.interrupted) {
            break;
        }
        best = iterationBest;
        if (bestSlot != nullptr) {
            bestMove = *bestSlot;
        } else if (!root) {
            bestMove = 0;
        }
        if (!cutOff && !abandoned && bestSlot != nullptr) {
            std::rotate(first, bestSlot, bestSlot + 1); // the best move leads next time
        }
        firstIteration = false;
        if (root) {
            S.depthReached = l;
            S.rootMove = bestMove;
            S.rootScore = best;
            if (S.onRootIteration && !abandoned) {
                S.onRootIteration(l, best, bestMove);
            }
            std::fflush(stdout);
            if (abandoned || nowMs() - S.Ticks > S.tlim || l >= S.MaxDepth ||
                l >= 19999 - 2 * best || l >= 20000 + 2 * best) {
                break;
            }
        } else if (abandoned) {
            break;
        }
        if (root) {
            l += 1;
        } else if (mode >= 1) {
            l += 2;
        } else {
            l = std::max(l, target - 1) + 1;
        }
    }
    if (root) {
        if (S.rootMove == 0) {
            // Cut short before any iteration finished: the first legal move.
            for (Move* i = first; i < end && S.rootMove == 0; ++i) {
                if (keepsKingSafe(side, *i)) {
                    S.rootMove = *i;
                    S.rootScore = 0; // unknown, and not a loss: the move is legal
                }
            }
        }
        best = S.rootScore;
    }
    S.moveSP -= NODE_SLOTS;
    return delayed(best);
}

} // namespace

Repetition repetition(std::uint32_t key, int prevCount, int inCheck) {
    if (prevCount <= 2) {
        return Repetition::None;
    }
    // Same side to move every other ply; the stack only reaches back so far.
    const int reach = std::min(prevCount, REP_STACK_SIZE - 1 - S.repSP);
    for (int j = 3; j <= reach; j += 2) {
        if (S.repStack[S.repSP + j] != key) {
            continue;
        }
        // repCheck[repSP + i] tells whether the move before entry i's move gave check: even
        // i are the side to move's own moves, odd i (and inCheck) the opponent's.
        bool ownChecks = true;
        for (int i = 0; i <= j - 3; i += 2) {
            ownChecks = ownChecks && S.repCheck[S.repSP + i];
        }
        bool oppChecks = inCheck != 0;
        for (int i = 1; i <= j - 2; i += 2) {
            oppChecks = oppChecks && S.repCheck[S.repSP + i];
        }
        if (ownChecks == oppChecks) {
            return Repetition::Draw;
        }
        return ownChecks ? Repetition::Lost : Repetition::SearchOn;
    }
    return Repetition::None;
}

bool comp(Move a, Move b) {
    return a > b;
}

int rootSearch() {
    S.nodeCnt = 0;
    S.Ticks = nowMs();
    S.stm = S.Side ^ 48;
    S.level = 0;
    S.moveSP = 0;
    S.rootMove = 0;
    S.rootScore = 0;
    S.depthReached = 0;
    S.interrupted = false;
    return Search(-10000, 10000, S.gameMove, 0, 1000);
}

int Search(int alpha, int beta, Move lastMove, int mode, int depth) {
    S.stm ^= 48;
    S.level += 1;
    S.nodeCnt += 1;
    if (S.nodeCnt % DEADLINE_POLL == 0 && ((S.deadlineMs != 0 && nowMs() >= S.deadlineMs) ||
                                           (S.nodeLimit != 0 && S.nodeCnt >= S.nodeLimit))) {
        S.interrupted = true;
    }
    const int score = searchNode(alpha, beta, lastMove, mode, depth);
    S.level -= 1;
    S.stm ^= 48;
    return score;
}

} // namespace haqikid

using haqikid::S;

const char* HaQiKiD_GenerateNextMove() {
    const int n = S.MovesLeft >= 1 ? S.MovesLeft : 40;
    S.tlim = static_cast<std::int64_t>(
        (static_cast<double>(n - 1) * S.TimeInc + static_cast<double>(S.TimeLeft)) * 0.5 / (n + 7));
    if (10 * S.tlim > S.TimeLeft) {
        S.tlim = S.TimeLeft / 10;
    }
    S.tlim2 = 2 * S.tlim;
    const int score = haqikid::rootSearch();
    if (score < -9998 || S.rootMove == 0) {
        std::printf("resign\n");
        S.resigned = true;
        return S.moveText;
    }
    S.resigned = false;
    S.gameMove = S.rootMove & 0xFFFF;
    const int from = haqikid::moveFrom(S.gameMove);
    const int to = haqikid::moveTo(S.gameMove);
    haqikid::MakeMove();
    std::snprintf(S.moveText, 5, "%c%c%c%c", 'a' + haqikid::colOf(from), '0' + haqikid::rowOf(from),
                  'a' + haqikid::colOf(to), '0' + haqikid::rowOf(to));
    S.TimeLeft += S.Ticks + S.TimeInc - haqikid::nowMs();
    S.MovesLeft -= 1;
    if (S.MovesLeft == 0) {
        S.MovesLeft = S.MaxMoves;
        S.TimeLeft = S.MaxMoves == 1 ? S.MaxTime : S.TimeLeft + S.MaxTime;
    }
    return S.moveText;
}
