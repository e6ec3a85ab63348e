#include "ai/xqwlight/TimedSearch.h"

#include "ai/xqwlight/MayGiveCheck.h"
#include "ai/xqwlight/MovePicker.h"
#include "ai/xqwlight/StaticExchange.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace xqwlight {

namespace {
constexpr int TIMED_HASH_BITS = 21; // 2 M entries, 32 MiB
constexpr std::size_t TIMED_HASH_SIZE = std::size_t{1} << TIMED_HASH_BITS;
// A position's entry is one of a bucket of two: the first keeps the deeper result, the
// second takes whatever the first refuses.
constexpr std::size_t HASH_BUCKET = 2;
constexpr std::uint64_t POLL_INTERVAL = 2048;
// Iterations from this depth on start with a window this wide around the last score.
constexpr int ASPIRATION_DEPTH = 5;
// Scores are in the evaluation's units: a chariot is worth about 210, a pawn 10 to 40.
constexpr int ASPIRATION_WINDOW = 20;
constexpr int ASPIRATION_GIVE_UP = 300;
// Reverse futility: a node this near the frontier whose evaluation beats beta by this much
// a ply (less when the side to move's evaluation is improving) is cut.
constexpr int REVERSE_FUTILITY_DEPTH = 7;
constexpr int REVERSE_FUTILITY_MARGIN = 45;
constexpr int REVERSE_FUTILITY_MARGIN_IMPROVING = 35;
// Futility in the last three plies: quiet moves go when the evaluation is this far below alpha.
constexpr int FUTILITY_MARGIN[4] = {0, 50, 100, 160};
// Late-move pruning: in the last plies, the quiet moves after the first (3 + depth²) go
// (half as many when the evaluation is not improving).
constexpr int LATE_MOVE_DEPTH = 7;
// Quiescence: a capture that cannot bring the score near alpha is not searched.
constexpr int DELTA_MARGIN = 50;
// History scores stay within ±HISTORY_MAX: each update moves a score toward the bound by a
// share of the distance left.
constexpr int HISTORY_MAX = 16384;
constexpr int HISTORY_BONUS_MAX = 1200;
// A quiet move's history lessens (or adds to) its late-move reduction by a ply per this much.
constexpr int HISTORY_PER_PLY = 8192;
// A node without a hash move from this depth on is searched a ply shallower.
constexpr int NO_HASH_MOVE_DEPTH = 4;
// A hash move whose lower bound holds this near the node's depth is tried alone first: when
// no other move reaches its score less a point a ply, it is searched a ply deeper.
constexpr int SINGULAR_DEPTH = 8;
constexpr int SINGULAR_ENTRY_DEPTH_SLACK = 3;
// An iteration cut by the hard limit still plays the best move it has found, so a new one
// starts until 30 % past the caller's budget, yet never past 65 % of the hard limit.
constexpr std::int64_t START_PAST_BUDGET_PERCENT = 130;
constexpr std::int64_t START_OF_HARD_PERCENT = 65;
// A long iteration reports a new best root move once this long after the last report, so
// an analysis shown from the reports stays fresh while deep iterations take seconds.
constexpr std::int64_t REPORT_GAP_MICROS = 250'000;

// Late-move reduction in plies by remaining depth and the move's number in the node.
int Reduction(int depth, int moveNumber) {
    static const auto table = [] {
        std::array<std::array<std::uint8_t, 64>, 64> t{};
        for (int d = 1; d < 64; ++d) {
            for (int m = 1; m < 64; ++m) {
                t[d][m] = static_cast<std::uint8_t>(0.75 + std::log(d) * std::log(m) / 2.25);
            }
        }
        return t;
    }();
    return table[std::min(depth, 63)][std::min(moveNumber, 63)];
}

// What the evaluation counts for piece pc on square sq.
int PieceWorth(int pc, int sq) {
    return pc < 16 ? PieceSquareValue[pc - 8][sq] : PieceSquareValue[pc - 16][SquareFlip(sq)];
}

bool IsMateScore(int value) {
    return value > WIN_SCORE || value < -WIN_SCORE;
}
} // namespace

TimedSearcher::TimedSearcher() : history_(65536), hash_(TIMED_HASH_SIZE) {}

bool TimedSearcher::PollAbort() {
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

const HashEntry* TimedSearcher::FindHash() const {
    return FindHashEntry(*pos_, hash_.data(), TIMED_HASH_SIZE, HASH_BUCKET);
}

int TimedSearcher::ProbeHash(int alpha, int beta, int depth, int& hashMove) const {
    const HashEntry* entry = FindHash();
    if (entry == nullptr) {
        hashMove = 0;
        return -MATE_SCORE;
    }
    return ProbeHashEntry(*entry, *pos_, alpha, beta, depth, hashMove);
}

void TimedSearcher::StoreHash(int flag, int value, int depth, int mv) {
    const PositionStruct& pos = *pos_;
    // The quiescence search stores at depth 0 and below: all as depth 0.
    depth = std::max(depth, 0);
    HashEntry* bucket = &hash_[pos.zobrist.key & (TIMED_HASH_SIZE - HASH_BUCKET)];
    HashEntry& first = bucket[0];
    HashEntry& second = bucket[1];
    if (HoldsPosition(first, pos) ||
        (!HoldsPosition(second, pos) && (first.generation != generation_ || first.depth <= depth))) {
        StoreHashEntry(first, generation_, pos, flag, value, depth, mv);
        return;
    }
    if (!HoldsPosition(second, pos)) {
        second.depth = 0; // another position's entry always gives way here
    }
    StoreHashEntry(second, generation_, pos, flag, value, depth, mv);
}

void TimedSearcher::UpdateHistory(int mv, int bonus) {
    int& h = history_[mv];
    h += bonus - h * std::abs(bonus) / HISTORY_MAX;
}

int TimedSearcher::HistoryBonus(int depth) {
    return std::min(16 * depth * depth + 32 * depth, HISTORY_BONUS_MAX);
}

void TimedSearcher::RecordQuietBest(int mv, int depth) {
    UpdateHistory(mv, HistoryBonus(depth));
    int* killers = killers_[pos_->nPly];
    if (killers[0] != mv) {
        killers[1] = killers[0];
        killers[0] = mv;
    }
}

bool TimedSearcher::EndsOnEntry(int& value) {
    PositionStruct& pos = *pos_;
    if ((++nodes & (POLL_INTERVAL - 1)) == 0 && PollAbort()) {
        value = 0;
        return true;
    }
    if (const int status = pos.RepStatus(1); status != 0) {
        value = pos.RepetitionValue(status);
        return true;
    }
    if (pos.nPly >= MAX_PLY) {
        value = pos.StaticValue();
        return true;
    }
    return false;
}

int TimedSearcher::Quiesce(int alpha, int beta) {
    PositionStruct& pos = *pos_;
    if (int ended; EndsOnEntry(ended)) {
        return ended;
    }
    int best = -MATE_SCORE;
    // Searches one move (a move that leaves the general in check is skipped); a cut-off or
    // an abort ends the node.
    enum class Outcome { Next, Cut, Abort };
    const auto searchMove = [&](int mv) {
        if (!pos.MakeMove(mv)) {
            return Outcome::Next;
        }
        const int vl = -Quiesce(-beta, -alpha);
        pos.UnmakeMove();
        if (aborted_) {
            return Outcome::Abort;
        }
        if (vl > best) {
            best = vl;
            if (vl >= beta) {
                return Outcome::Cut;
            }
            alpha = std::max(alpha, vl);
        }
        return Outcome::Next;
    };
    if (pos.InCheck()) {
        // Every reply to a check is searched: a mate is found at the frontier.
        const int none[2] = {0, 0};
        MovePicker picker(pos, history_.data(), 0, none);
        int mv;
        while ((mv = picker.Next()) != 0) {
            const Outcome outcome = searchMove(mv);
            if (outcome != Outcome::Next) {
                return outcome == Outcome::Cut ? best : 0;
            }
        }
        return best == -MATE_SCORE ? pos.nPly - MATE_SCORE : best;
    }

    const int standPat = pos.StaticValue();
    if (standPat >= beta) {
        return standPat;
    }
    best = standPat;
    alpha = std::max(alpha, standPat);
    int generated[MOVE_LIST_CAPACITY];
    const int count = pos.GenerateMoves(generated, 1);
    MovePicker::Scored captures[MOVE_LIST_CAPACITY];
    for (int i = 0; i < count; ++i) {
        captures[i] = MovePicker::Scored{generated[i], MovePicker::CaptureScore(pos, generated[i])};
    }
    for (int next = 0, mv; (mv = MovePicker::TakeBest(captures, count, next)) != 0;) {
        if (standPat + PieceWorth(pos.squares[Dst(mv)], Dst(mv)) + DELTA_MARGIN <= alpha) {
            continue;
        }
        if (ExchangeValueOf(pos.squares[Src(mv)]) > ExchangeValueOf(pos.squares[Dst(mv)]) &&
            StaticExchange(pos, mv) < 0) {
            continue;
        }
        const Outcome outcome = searchMove(mv);
        if (outcome != Outcome::Next) {
            return outcome == Outcome::Cut ? best : 0;
        }
    }
    return best;
}

int TimedSearcher::SearchNode(int alpha, int beta, int depth, bool nullAllowed) {
    if (depth <= 0) {
        return Quiesce(alpha, beta);
    }
    PositionStruct& pos = *pos_;
    if (int ended; EndsOnEntry(ended)) {
        return ended;
    }
    // No line from here can end sooner than a mate on the next move or later than being
    // mated here.
    alpha = std::max(alpha, pos.nPly - MATE_SCORE);
    beta = std::min(beta, MATE_SCORE - pos.nPly - 1);
    if (alpha >= beta) {
        return alpha;
    }
    const bool pvNode = beta - alpha > 1;
    const int excluded = excluded_[pos.nPly];
    int hashMove = 0;
    int vl = ProbeHash(alpha, beta, depth, hashMove);
    if (excluded != 0) {
        hashMove = 0;
    } else if (!pvNode && vl > -MATE_SCORE) {
        return vl;
    }
    const bool inCheck = pos.InCheck();
    const int eval = inCheck ? -MATE_SCORE : pos.StaticValue();
    evals_[pos.nPly] = eval;
    // Better than two plies ago (or then in check): the side to move is making progress.
    const bool improving = !inCheck && (pos.nPly < 2 || evals_[pos.nPly - 2] == -MATE_SCORE ||
                                        eval > evals_[pos.nPly - 2]);

    if (!pvNode && !inCheck && !IsMateScore(beta) && excluded == 0) {
        const int margin =
            improving ? REVERSE_FUTILITY_MARGIN_IMPROVING : REVERSE_FUTILITY_MARGIN;
        if (depth <= REVERSE_FUTILITY_DEPTH && eval - margin * depth >= beta) {
            return eval;
        }
        if (nullAllowed && depth >= 2 && eval >= beta && pos.NullOkay()) {
            const int reduction = 3 + depth / 4;
            pos.MakeNullMove();
            vl = -SearchNode(-beta, 1 - beta, depth - reduction, false);
            pos.UnmakeNullMove();
            if (aborted_) {
                return 0;
            }
            if (vl >= beta) {
                return IsMateScore(vl) ? beta : vl;
            }
        }
    }

    if (hashMove == 0 && depth >= NO_HASH_MOVE_DEPTH && excluded == 0) {
        --depth;
    }

    const bool futile = !pvNode && !inCheck && depth <= 3 && !IsMateScore(alpha) &&
                        eval + FUTILITY_MARGIN[depth] <= alpha;
    // A hash move much better than every other move is searched a ply deeper: the node is
    // searched without it at half depth, against a bound just under its stored score.
    int singularMove = 0;
    if (excluded == 0 && hashMove != 0 && depth >= SINGULAR_DEPTH) {
        const HashEntry* e = FindHash();
        if (e != nullptr && e->move == hashMove && (e->flag & BOUND_LOWER) != 0 &&
            e->depth >= depth - SINGULAR_ENTRY_DEPTH_SLACK && !IsMateScore(e->value)) {
            const int singularBeta = e->value - depth;
            excluded_[pos.nPly] = hashMove;
            vl = SearchNode(singularBeta - 1, singularBeta, (depth - 1) / 2, false);
            excluded_[pos.nPly] = 0;
            if (aborted_) {
                return 0;
            }
            if (vl < singularBeta) {
                singularMove = hashMove;
            }
        }
    }
    int* killers = killers_[pos.nPly];
    // The quiet move that last refuted the opponent's move (by the piece and where it went).
    const int last = pos.LastMove();
    int* counter = last != 0 ? &counters_[pos.squares[Dst(last)]][Dst(last)] : nullptr;
    MovePicker picker(pos, history_.data(), hashMove, killers, counter != nullptr ? *counter : 0);
    int flag = BOUND_UPPER;
    int best = -MATE_SCORE;
    int bestMoveHere = 0;
    int searched = 0;
    int quietsSearched = 0;
    int quietsTried[MOVE_LIST_CAPACITY];
    int mv;
    while ((mv = picker.Next()) != 0) {
        if (mv == excluded) {
            continue;
        }
        const bool quiet = pos.squares[Dst(mv)] == 0;
        const bool killer = mv == killers[0] || mv == killers[1];
        // A quiet move that does not check goes at a futile node or after the first quiet
        // moves near the frontier; it is made only when it might check.
        const bool late = !pvNode && depth <= LATE_MOVE_DEPTH &&
                          quietsSearched >= (3 + depth * depth) / (improving ? 1 : 2);
        const bool prunable =
            quiet && !inCheck && best > -WIN_SCORE && mv != hashMove && (futile || late);
        if (prunable && !MayGiveCheck(pos, mv)) {
            continue;
        }
        if (!pos.MakeMove(mv)) {
            continue;
        }
        const bool givesCheck = pos.InCheck();
        if (prunable && !givesCheck) {
            pos.UnmakeMove();
            continue;
        }
        ++searched;
        if (quiet && quietsSearched < MOVE_LIST_CAPACITY) {
            quietsTried[quietsSearched] = mv;
        }
        quietsSearched += quiet ? 1 : 0;
        // A check is searched a ply deeper, off the principal variation only when the
        // checking piece is not simply lost.
        bool extend = givesCheck;
        if (givesCheck && !pvNode) {
            pos.UnmakeMove();
            extend = StaticExchange(pos, mv) >= 0;
            pos.MakeMove(mv);
        }
        const int newDepth = extend || mv == singularMove ? depth : depth - 1;
        if (searched == 1) {
            vl = -SearchNode(-beta, -alpha, newDepth, true);
        } else {
            int reduction = 0;
            if (depth >= 3 && quiet && !givesCheck && !inCheck && !killer &&
                picker.stage() == MovePicker::QUIETS) {
                reduction = Reduction(depth, searched) - (pvNode ? 1 : 0) + (improving ? 0 : 1) -
                            history_[mv] / HISTORY_PER_PLY;
                reduction = std::clamp(reduction, 0, newDepth - 1);
            }
            vl = -SearchNode(-alpha - 1, -alpha, newDepth - reduction, true);
            if (vl > alpha && reduction > 0) {
                vl = -SearchNode(-alpha - 1, -alpha, newDepth, true);
            }
            if (vl > alpha && vl < beta) {
                vl = -SearchNode(-beta, -alpha, newDepth, true);
            }
        }
        pos.UnmakeMove();
        if (aborted_) {
            return 0;
        }
        if (vl > best) {
            best = vl;
            if (vl > alpha) {
                bestMoveHere = mv;
                if (vl >= beta) {
                    flag = BOUND_LOWER;
                    break;
                }
                flag = BOUND_EXACT;
                alpha = vl;
            }
        }
    }
    if (best == -MATE_SCORE) {
        return excluded != 0 ? alpha : pos.nPly - MATE_SCORE;
    }
    if (excluded != 0) {
        return best;
    }
    StoreHash(flag, best, depth, bestMoveHere);
    if (bestMoveHere != 0 && pos.squares[Dst(bestMoveHere)] == 0) {
        RecordQuietBest(bestMoveHere, depth);
        if (counter != nullptr) {
            *counter = bestMoveHere;
        }
        // The quiet moves tried before the one that cut the node off lose as much.
        if (flag == BOUND_LOWER) {
            const int malus = -HistoryBonus(depth);
            for (int i = 0; i < std::min(quietsSearched, MOVE_LIST_CAPACITY); ++i) {
                if (quietsTried[i] != bestMoveHere) {
                    UpdateHistory(quietsTried[i], malus);
                }
            }
        }
    }
    return best;
}

int TimedSearcher::SearchRoot(int alpha, int beta, int depth) {
    PositionStruct& pos = *pos_;
    int best = -MATE_SCORE;
    unreportedScore_.reset(); // a score of an earlier window is no score of this one
    for (std::size_t i = 0; i < rootMoves_.size(); ++i) {
        const int mv = rootMoves_[i];
        pos.MakeMove(mv);
        const int newDepth = pos.InCheck() ? depth : depth - 1;
        int vl;
        if (i == 0) {
            vl = -SearchNode(-beta, -alpha, newDepth, true);
        } else {
            vl = -SearchNode(-alpha - 1, -alpha, newDepth, true);
            if (vl > alpha && vl < beta && !aborted_) {
                vl = -SearchNode(-beta, -alpha, newDepth, true);
            }
        }
        pos.UnmakeMove();
        if (aborted_) {
            return best;
        }
        if (vl > best) {
            best = vl;
            if (vl > alpha) {
                // Better than every move before it: played even if the iteration is cut.
                bestMove = mv;
                std::rotate(rootMoves_.begin(), rootMoves_.begin() + static_cast<long>(i),
                            rootMoves_.begin() + static_cast<long>(i) + 1);
                alpha = vl;
                if (vl >= beta) {
                    unreportedScore_.reset(); // a lower bound: the window is widened first
                    break;
                }
                unreportedScore_ = vl;
            }
        }
        if (unreportedScore_ && limits_->onIteration &&
            SearchClockMicros(limits_->clock) - reportedMicros_ >= REPORT_GAP_MICROS) {
            Report(depth, *unreportedScore_, false);
        }
    }
    return best;
}

void TimedSearcher::Report(int depth, int score, bool finished) {
    unreportedScore_.reset();
    if (!limits_->onIteration) {
        return;
    }
    const std::int64_t now = SearchClockMicros(limits_->clock);
    reportedMicros_ = now;
    IterationInfo info;
    info.depth = depth;
    info.score = score;
    info.nodes = nodes;
    info.micros = now - startMicros_;
    info.pv = PrincipalVariation(depth);
    info.finished = finished;
    limits_->onIteration(info);
}

std::vector<int> TimedSearcher::PrincipalVariation(int depth) {
    return HashLine(*pos_, bestMove, depth + 8, hash_.data(), TIMED_HASH_SIZE, HASH_BUCKET);
}

int TimedSearcher::Run(PositionStruct& pos, OpeningBook* book, EngineRandom& random,
                       const SearchLimits& limits) {
    pos_ = &pos;
    limits_ = &limits;
    aborted_ = false;
    nodes = 0;
    completedDepth = 0;
    for (int& h : history_) {
        h /= 2;
    }
    std::memset(killers_, 0, sizeof(killers_));
    generation_ = generation_ == UINT16_MAX ? 1 : generation_ + 1;
    startMicros_ = SearchClockMicros(limits.clock);
    reportedMicros_ = startMicros_;
    unreportedScore_.reset();
    pos.nPly = 0;

    const bool bookAllowed = book != nullptr && limits.useBook && limits.rootMoves.empty();
    bestMove = bookAllowed ? book->SearchBook(pos, random) : 0;
    if (bestMove != 0) {
        if (pos.MakeMove(bestMove)) {
            const bool thirdRepetition = pos.RepStatus(3) != 0;
            pos.UnmakeMove();
            if (!thirdRepetition) {
                return bestMove;
            }
        }
        bestMove = 0;
    }

    rootMoves_.clear();
    evals_[0] = pos.InCheck() ? -MATE_SCORE : pos.StaticValue(); // the first "improving" test
    int hashMove = 0;
    ProbeHash(-MATE_SCORE, MATE_SCORE, MAX_PLY, hashMove);
    const int none[2] = {0, 0};
    MovePicker picker(pos, history_.data(), hashMove, none);
    const std::vector<int>& allowed = limits.rootMoves;
    for (int mv; (mv = picker.Next()) != 0;) {
        const bool inList =
            allowed.empty() || std::find(allowed.begin(), allowed.end(), mv) != allowed.end();
        if (inList && pos.MakeMove(mv)) {
            pos.UnmakeMove();
            rootMoves_.push_back(mv);
        }
    }
    if (rootMoves_.size() <= 1) {
        bestMove = rootMoves_.empty() ? 0 : rootMoves_.front();
        return bestMove;
    }
    bestMove = rootMoves_.front();

    std::int64_t startLimit = limits.budgetMicros;
    if (limits.hardMicros > 0 && limits.budgetMicros < limits.hardMicros) {
        startLimit = std::min(limits.budgetMicros / 100 * START_PAST_BUDGET_PERCENT,
                              limits.hardMicros / 100 * START_OF_HARD_PERCENT);
        startLimit = std::max(startLimit, limits.budgetMicros);
    }
    int score = 0;
    for (int depth = 1; depth <= limits.maxDepth; ++depth) {
        if (depth > 1 && PollAbort()) {
            break;
        }
        int delta = ASPIRATION_WINDOW;
        const bool aspire = depth >= ASPIRATION_DEPTH && !IsMateScore(score);
        int alpha = aspire ? score - delta : -MATE_SCORE;
        int beta = aspire ? score + delta : MATE_SCORE;
        int vl;
        for (;;) {
            vl = SearchRoot(alpha, beta, depth);
            if (aborted_) {
                break;
            }
            if (vl <= alpha && alpha > -MATE_SCORE) {
                alpha = delta > ASPIRATION_GIVE_UP ? -MATE_SCORE : std::max(vl - delta, -MATE_SCORE);
            } else if (vl >= beta && beta < MATE_SCORE) {
                beta = delta > ASPIRATION_GIVE_UP ? MATE_SCORE : std::min(vl + delta, MATE_SCORE);
            } else {
                break;
            }
            delta *= 2;
        }
        if (aborted_) {
            break;
        }
        score = vl;
        completedDepth = depth;
        StoreHash(BOUND_EXACT, score, depth, bestMove);
        Report(depth, score, true);
        // A mate for either side within the depth searched needs no deeper look.
        if ((score > BANNED_SCORE || score < -BANNED_SCORE) &&
            MATE_SCORE - std::abs(score) <= depth) {
            break;
        }
        if (SearchClockMicros(limits.clock) - startMicros_ > startLimit) {
            break;
        }
    }
    return bestMove;
}

} // namespace xqwlight
