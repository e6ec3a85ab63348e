#pragma once

#include "ai/xqwlight/EngineRandom.h"
#include "ai/xqwlight/OpeningBook.h"
#include "ai/xqwlight/Position.h"
#include "ai/xqwlight/Search.h"

#include <cstdint>
#include <optional>
#include <vector>

// The search of the timed levels and of searches by time (SearchLimits::timedSearch): the
// depth levels keep the plain Searcher, move for move. On the same position and rules it
// adds what makes a search by time deeper and safer: staged move ordering (captures by
// static exchange before quiet moves, killers, the counter move, history with penalties),
// aspiration windows, mate-distance pruning, reverse futility, futility and late-move
// pruning, logarithmic late-move reductions adjusted by history, an adaptive null move,
// singular extensions, a quiescence search that skips losing captures, a larger
// transposition table in buckets of two kept from one search to the next, and the best
// move of an unfinished iteration.
namespace xqwlight {

// The deepest depth limit that is still a depth level's search: a search by time capped
// at this depth or less searches as the levels do.
inline constexpr int DEPTH_LEVELS_DEEPEST = 6;

// Whether a search with this time limit and depth limit (0: none) is a search by time.
inline bool IsTimedSearch(bool timeLimited, int depth) {
    return timeLimited && (depth <= 0 || depth > DEPTH_LEVELS_DEEPEST);
}

class TimedSearcher {
public:
    TimedSearcher();

    // As Searcher::Run: the chosen move (0 when the side to move has none), the position
    // left as found, nPly reset to 0.
    int Run(PositionStruct& pos, OpeningBook* book, EngineRandom& random,
            const SearchLimits& limits);

    int bestMove = 0;
    std::uint64_t nodes = 0;
    // The deepest iteration finished by the last Run.
    int completedDepth = 0;

private:
    int SearchRoot(int alpha, int beta, int depth);
    int SearchNode(int alpha, int beta, int depth, bool nullAllowed);
    // Counts the node and polls the clock now and then. True, with the node's value, when the
    // node ends on entry: the search is aborted (0), the position repeats, or the line is as
    // long as it may be.
    bool EndsOnEntry(int& value);
    int Quiesce(int alpha, int beta);
    int ProbeHash(int alpha, int beta, int depth, int& hashMove) const;
    void StoreHash(int flag, int value, int depth, int mv);
    void RecordQuietBest(int mv, int depth);
    void UpdateHistory(int mv, int bonus);
    static int HistoryBonus(int depth);
    // The position's entry in the table, null when it has none.
    const HashEntry* FindHash() const;
    bool PollAbort();
    std::vector<int> PrincipalVariation(int depth);
    // Tells the caller the line of the best move at `depth` (onIteration), if it listens.
    void Report(int depth, int score, bool finished);

    PositionStruct* pos_ = nullptr;
    const SearchLimits* limits_ = nullptr;
    std::int64_t startMicros_ = 0;
    bool aborted_ = false;
    // When the last report went out, and the score of a new best root move not yet reported.
    std::int64_t reportedMicros_ = 0;
    std::optional<int> unreportedScore_;
    std::vector<int> rootMoves_;
    std::vector<int> history_;
    int killers_[MAX_PLY + 1][2] = {};
    // The static evaluation at each ply of the line searched (-MATE_SCORE in check).
    int evals_[MAX_PLY + 1] = {};
    // By the piece that last moved and its square, the quiet move that refuted it.
    int counters_[32][256] = {};
    // The move left out of a node's search at this ply (the singular test), 0 none.
    int excluded_[MAX_PLY + 1] = {};
    std::vector<HashEntry> hash_;
    std::uint16_t generation_ = 0;
};

} // namespace xqwlight
