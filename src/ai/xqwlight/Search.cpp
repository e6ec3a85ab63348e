/*
 * Picks a move by searching the game tree ever deeper, each iteration starting from the best move
 * of the one before. Run resets the per-search state, tries the book, counts the legal root moves
 * and then calls SearchRootMoves once per depth; that descends through SearchNode, which hands
 * over to SearchCaptures when its depth is used up. Scores are from the view of the side to move
 * and are negated at each step up. History, killers and the hash table carry findings between
 * branches and iterations through the move ordering. Once aborted_ is set, scores on the way up
 * are meaningless, so every caller takes its move back and returns at once.
 */
#include "ai/xqwlight/Search.h"

#include <algorithm>
#include <cstring>

namespace xqwlight {

namespace {
// Capture ordering weights by piece code: king 5, advisor 1, elephant 1, horse 3,
// chariot 4, cannon 3, pawn 2 for each side.
constexpr int MvvLvaWeight[24] = {0, 0, 0, 0, 0, 0, 0, 0, 5, 1, 1, 3,
                                  4, 3, 2, 0, 5, 1, 1, 3, 4, 3, 2, 0};

// Nodes between two looks at the hard limits.
constexpr std::uint64_t POLL_INTERVAL = 4096;
// Late-move reductions: only this deep, and only after this many moves of the node.
constexpr int LMR_MIN_DEPTH = 3;
constexpr int LMR_FULL_MOVES = 3;
} // namespace

// The move order of one node: hash move, two killers, then the rest by history.
struct Searcher::SortStruct {
    int hashMove;
    int killer1;
    int killer2;
    // The stage Next enters on its next call. After a move is returned it is 1 for the hash move,
    // 2 or 3 for a killer and 4 for a generated move, which SearchNode uses to decide on
    // reductions.
    int phase = 0;
    int nextIndex = 0;
    int moveCount = 0;
    int moves[MOVE_LIST_CAPACITY];

    // The killers are copied, so updates to the table during the node's search do not disturb its
    // order.
    SortStruct(int hash, const int killers[2])
        : hashMove(hash), killer1(killers[0]), killer2(killers[1]) {}

    // Hands out one move per call and 0 when none is left. Generation waits until the hash move
    // and killers have been tried, so a cutoff by one of them saves it. A move may still leave the
    // mover's king attacked; the caller finds out from MakeMove.
    int Next(const Searcher& searcher) {
        const PositionStruct& pos = *searcher.pos_;
        switch (phase) {
        case 0:
            phase = 1;
            if (hashMove != 0) {
                return hashMove;
            }
            [[fallthrough]];
        case 1:
            phase = 2;
            // A killer comes from another node at the same ply and may not fit this board, hence
            // the LegalMove test.
            if (killer1 != 0 && killer1 != hashMove && pos.LegalMove(killer1)) {
                return killer1;
            }
            [[fallthrough]];
        case 2:
            phase = 3;
            if (killer2 != 0 && killer2 != hashMove && pos.LegalMove(killer2)) {
                return killer2;
            }
            [[fallthrough]];
        case 3:
            phase = 4;
            moveCount = pos.GenerateMoves(moves, 0);
            searcher.SortByHistory(moves, moveCount);
            nextIndex = 0;
            [[fallthrough]];
        default:
            while (nextIndex < moveCount) {
                const int mv = moves[nextIndex++];
                // These were already handed out in the earlier stages, or were killers that are
                // not legal here.
                if (mv != hashMove && mv != killer1 && mv != killer2) {
                    return mv;
                }
            }
            return 0;
        }
    }
};

// The history table has one counter for each 16-bit move value, so a move is its own index.
Searcher::Searcher() : historyTable_(65536), hashTable_(HASH_SIZE) {}

void Searcher::SortByHistory(int* moves, int count) const {
    const int* history = historyTable_.data();
    std::sort(moves, moves + count, [history](int a, int b) { return history[a] > history[b]; });
}

// The factor 8 exceeds the largest weight, 5, so the victim decides first and the cheaper capturer
// breaks ties: pawn takes chariot 8*4-2=30, chariot takes chariot 28, chariot takes pawn 8*2-4=12.
void Searcher::SortByCaptureGain(int* moves, int count) const {
    const std::uint8_t* squares = pos_->squares;
    auto gain = [squares](int mv) {
        return 8 * MvvLvaWeight[squares[Dst(mv)]] - MvvLvaWeight[squares[Src(mv)]];
    };
    std::sort(moves, moves + count, [&gain](int a, int b) { return gain(a) > gain(b); });
}

// The answer is sticky: once true it stays true until the next Run, so the whole recursion
// unwinds. The clock is read only when the cheaper tests have not already decided.
bool Searcher::PollAbort() {
    if (aborted_) {
        return true;
    }
    if (limits_->stop != nullptr && limits_->stop->load(std::memory_order_relaxed)) {
        aborted_ = true;
    } else if (limits_->maxNodes > 0 && nodes >= limits_->maxNodes) {
        aborted_ = true;
    } else if (limits_->hardMicros > 0 &&
               SearchClockMicros(limits_->clock) - startMicros_ > limits_->hardMicros) {
        aborted_ = true;
    }
    return aborted_;
}

bool Searcher::RootAllowed(int mv) const {
    const std::vector<int>& allowed = limits_->rootMoves;
    return allowed.empty() || std::find(allowed.begin(), allowed.end(), mv) != allowed.end();
}

// The mask picks a slot because HASH_SIZE is a power of two. A result above -MATE_SCORE is a score
// the caller may return directly; hashMove is for move ordering.
int Searcher::ProbeHash(int alpha, int beta, int depth, int& hashMove) const {
    const PositionStruct& pos = *pos_;
    return ProbeHashEntry(hashTable_[pos.zobrist.key & (HASH_SIZE - 1)], pos, alpha, beta, depth,
                          hashMove);
}

void Searcher::StoreHash(int flag, int value, int depth, int mv) {
    const PositionStruct& pos = *pos_;
    StoreHashEntry(hashTable_[pos.zobrist.key & (HASH_SIZE - 1)], generation_, pos, flag, value,
                   depth, mv);
}

// Deeper results weigh more: depth 5 adds 25, depth 2 adds 4. The killers shift only for a new
// move, which keeps the two different from each other.
void Searcher::RecordBestMove(int mv, int depth) {
    historyTable_[mv] += depth * depth;
    int* killers = killerTable_[pos_->nPly];
    if (killers[0] != mv) {
        killers[1] = killers[0];
        killers[0] = mv;
    }
}

// Searches on until the position is quiet, so that no score is taken in the middle of an exchange.
int Searcher::SearchCaptures(int alpha, int beta) {
    PositionStruct& pos = *pos_;
    if ((++nodes & (POLL_INTERVAL - 1)) == 0 && PollAbort()) {
        return 0;
    }
    const int status = pos.RepStatus(1);
    if (status != 0) {
        return pos.RepetitionValue(status);
    }
    if (pos.nPly == MAX_PLY) {
        return pos.StaticValue();
    }
    int best = -MATE_SCORE;
    int moves[MOVE_LIST_CAPACITY];
    int count;
    // In check there is no option to stand still, so every evasion is tried and best keeps its
    // start value; that is how mate is recognised below.
    if (pos.InCheck()) {
        count = pos.GenerateMoves(moves, 0);
        SortByHistory(moves, count);
    } else {
        // The side to move may decline all captures, so the static value is a floor for its score.
        const int vl = pos.StaticValue();
        if (vl > best) {
            best = vl;
            if (vl >= beta) {
                return vl;
            }
            if (vl > alpha) {
                alpha = vl;
            }
        }
        count = pos.GenerateMoves(moves, 1);
        SortByCaptureGain(moves, count);
    }
    for (int i = 0; i < count; ++i) {
        if (!pos.MakeMove(moves[i])) {
            continue;
        }
        const int vl = -SearchCaptures(-beta, -alpha);
        pos.UnmakeMove();
        if (aborted_) {
            return 0;
        }
        if (vl > best) {
            best = vl;
            if (vl >= beta) {
                return vl;
            }
            if (vl > alpha) {
                alpha = vl;
            }
        }
    }
    // No legal reply: the ply makes a later mate less bad for the loser, -9997 at ply 3 against
    // -9999 at ply 1, so the winner prefers the shorter one.
    return best == -MATE_SCORE ? pos.nPly - MATE_SCORE : best;
}

// Returns the best score found, which may lie outside alpha and beta. noNull forbids passing here,
// so that two null moves never follow each other.
int Searcher::SearchNode(int alpha, int beta, int depth, bool noNull) {
    if (depth <= 0) {
        return SearchCaptures(alpha, beta);
    }
    PositionStruct& pos = *pos_;
    if ((++nodes & (POLL_INTERVAL - 1)) == 0 && PollAbort()) {
        return 0;
    }
    const int status = pos.RepStatus(1);
    if (status != 0) {
        return pos.RepetitionValue(status);
    }
    // This must come before the killer table is indexed, since its last row is MAX_PLY - 1. It
    // also bounds the check extensions, which do not use up depth.
    if (pos.nPly == MAX_PLY) {
        return pos.StaticValue();
    }
    int hashMove = 0;
    int vl = ProbeHash(alpha, beta, depth, hashMove);
    if (vl > -MATE_SCORE) {
        return vl;
    }
    if (!noNull && !pos.InCheck() && pos.NullOkay()) {
        pos.MakeNullMove();
        // If passing still reaches beta, a real move is taken to do so too. The window is one
        // point wide because only that question matters, and the depth drops by the pass itself
        // plus two plies.
        vl = -SearchNode(-beta, 1 - beta, depth - 3, true);
        pos.UnmakeNullMove();
        if (aborted_) {
            return 0;
        }
        if (vl >= beta) {
            return vl;
        }
    }

    // Until a move raises alpha, best is only an upper bound on the true score.
    int flag = BOUND_UPPER;
    int best = -MATE_SCORE;
    int bestMoveHere = 0;
    SortStruct sort(hashMove, killerTable_[pos.nPly]);
    const bool mayReduce = limits_->reduceLateMoves && depth >= LMR_MIN_DEPTH && !pos.InCheck();
    int searched = 0;
    int mv;
    while ((mv = sort.Next(*this)) != 0) {
        // Read before MakeMove, which puts the moving piece on this square.
        const bool quiet = pos.squares[Dst(mv)] == 0;
        if (!pos.MakeMove(mv)) {
            continue;
        }
        ++searched;
        // After MakeMove this asks about the opponent, the side now to move.
        const bool givesCheck = pos.InCheck();
        const int newDepth = givesCheck ? depth : depth - 1;
        // The first legal move gets the full window; the later ones only have to be shown no
        // better than it.
        if (best == -MATE_SCORE) {
            vl = -SearchNode(-beta, -alpha, newDepth, false);
        } else {
            const bool reduce = mayReduce && quiet && !givesCheck && sort.phase == 4 &&
                                searched > LMR_FULL_MOVES;
            // At depth 5 a quiet move that gives no check is tried at 3 instead of 4, from the
            // fourth legal move on. Without a reduction, alpha + 1 forces the normal test below.
            vl = reduce ? -SearchNode(-alpha - 1, -alpha, newDepth - 1, false) : alpha + 1;
            if (vl > alpha) {
                vl = -SearchNode(-alpha - 1, -alpha, newDepth, false);
            }
            // A result strictly inside the window is only a bound, so the move is searched again
            // for its exact score.
            if (vl > alpha && vl < beta) {
                vl = -SearchNode(-beta, -alpha, newDepth, false);
            }
        }
        pos.UnmakeMove();
        if (aborted_) {
            return 0;
        }
        if (vl > best) {
            best = vl;
            if (vl >= beta) {
                flag = BOUND_LOWER;
                bestMoveHere = mv;
                break;
            }
            if (vl > alpha) {
                flag = BOUND_EXACT;
                bestMoveHere = mv;
                alpha = vl;
            }
        }
    }
    // Having no legal move loses, in check or not.
    if (best == -MATE_SCORE) {
        return pos.nPly - MATE_SCORE;
    }
    StoreHash(flag, best, depth, bestMoveHere);
    // When no move raised alpha there is no best move, and history and killers stay as they are.
    if (bestMoveHere != 0) {
        RecordBestMove(bestMoveHere, depth);
    }
    return best;
}

// Searches every allowed root move without an upper bound and leaves the choice in bestMove, which
// also goes first in the order. After an abort bestMove may come from the unfinished iteration;
// Run deals with that.
int Searcher::SearchRootMoves(int depth) {
    PositionStruct& pos = *pos_;
    int best = -MATE_SCORE;
    SortStruct sort(bestMove, killerTable_[0]);
    int mv;
    while ((mv = sort.Next(*this)) != 0) {
        if (!RootAllowed(mv) || !pos.MakeMove(mv)) {
            continue;
        }
        const int newDepth = pos.InCheck() ? depth : depth - 1;
        int vl;
        if (best == -MATE_SCORE) {
            vl = -SearchNode(-MATE_SCORE, MATE_SCORE, newDepth, true);
        } else {
            vl = -SearchNode(-best - 1, -best, newDepth, false);
            if (vl > best) {
                vl = -SearchNode(-MATE_SCORE, -best, newDepth, true);
            }
        }
        pos.UnmakeMove();
        if (aborted_) {
            return best;
        }
        if (vl > best) {
            bestMove = mv;
            best = vl;
            // Adds -7 to +7 so that near-equal moves vary between games; later moves must beat the
            // shifted value. Scores at or beyond WIN_SCORE keep their exact ply count.
            if (best > -WIN_SCORE && best < WIN_SCORE) {
                // Separate statements fix which of the two draws is added and which is subtracted.
                const int added = random_->Next() & 7;
                const int subtracted = random_->Next() & 7;
                best += added - subtracted;
            }
        }
    }
    StoreHash(BOUND_EXACT, best, depth, bestMove);
    RecordBestMove(bestMove, depth);
    return best;
}

std::vector<int> Searcher::PrincipalVariation(int depth) {
    return HashLine(*pos_, bestMove, depth + 8, hashTable_.data(), HASH_SIZE);
}

int Searcher::Run(PositionStruct& pos, OpeningBook* book, EngineRandom& random,
                  const SearchLimits& limits) {
    pos_ = &pos;
    random_ = &random;
    limits_ = &limits;
    aborted_ = false;
    nodes = 0;
    std::fill(historyTable_.begin(), historyTable_.end(), 0);
    std::memset(killerTable_, 0, sizeof(killerTable_));
    // Generation 0 belongs to searches that start with a cleared table; kept tables count from 1
    // to 65535 and wrap back to 1.
    if (limits.reduceLateMoves) {
        // The timed searches keep what earlier searches found; an entry of an earlier
        // search gives way to any new one.
        generation_ = generation_ == UINT16_MAX ? 1 : generation_ + 1;
    } else {
        generation_ = 0;
        std::memset(hashTable_.data(), 0, hashTable_.size() * sizeof(HashEntry));
    }
    startMicros_ = SearchClockMicros(limits.clock);
    // Mate scores and killer rows count plies from the root.
    pos.nPly = 0;

    const bool bookAllowed = book != nullptr && limits.useBook && limits.rootMoves.empty();
    bestMove = bookAllowed ? book->SearchBook(pos, random) : 0;
    if (bestMove != 0) {
        if (pos.MakeMove(bestMove)) {
            // A book move that would bring about a repetition is dropped in favour of a search.
            const bool thirdRepetition = pos.RepStatus(3) != 0;
            pos.UnmakeMove();
            if (!thirdRepetition) {
                return bestMove;
            }
        }
        bestMove = 0;
    }

    int moves[MOVE_LIST_CAPACITY];
    const int count = pos.GenerateMoves(moves, 0);
    int legal = 0;
    // Counts the legal choices and leaves the last one in bestMove, as the first move to search
    // and the answer if nothing better is found in time.
    for (int i = 0; i < count; ++i) {
        if (RootAllowed(moves[i]) && pos.MakeMove(moves[i])) {
            pos.UnmakeMove();
            bestMove = moves[i];
            ++legal;
        }
    }
    // With no legal move this returns 0; with one there is nothing to choose, and onIteration is
    // not called.
    if (legal <= 1) {
        return bestMove;
    }

    int finishedBest = 0;
    for (int depth = 1; depth <= limits.maxDepth; ++depth) {
        // Nodes poll only every 4096 visits, so short iterations could pass without noticing a
        // stop.
        if (depth > 1 && PollAbort()) {
            break;
        }
        const int vl = SearchRootMoves(depth);
        if (aborted_) {
            // finishedBest is 0 only when the first iteration was cut short; bestMove is then
            // still a legal move.
            if (finishedBest != 0) {
                bestMove = finishedBest;
            }
            break;
        }
        finishedBest = bestMove;
        if (limits.onIteration) {
            IterationInfo info;
            info.depth = depth;
            info.score = vl;
            info.nodes = nodes;
            info.micros = SearchClockMicros(limits.clock) - startMicros_;
            info.pv = PrincipalVariation(depth);
            limits.onIteration(info);
        }
        if (vl > WIN_SCORE || vl < -WIN_SCORE) {
            break;
        }
        if (SearchClockMicros(limits.clock) - startMicros_ > limits.budgetMicros) {
            break;
        }
    }
    return bestMove;
}

} // namespace xqwlight
