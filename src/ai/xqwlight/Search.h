#pragma once

#include "ai/xqwlight/EngineRandom.h"
#include "ai/xqwlight/HashEntry.h"
#include "ai/xqwlight/OpeningBook.h"
#include "ai/xqwlight/Position.h"
#include "ai/xqwlight/SearchClock.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

// The XQWLight search: book, single-reply shortcut, then iterative deepening of a
// principal-variation alpha-beta search with a transposition table, null-move pruning,
// check extension, history and killer ordering and a capture-only quiescence search.
// The evaluation is the position's incremental material-and-placement sum.
namespace xqwlight {

inline constexpr int HASH_BITS = 20;
inline constexpr int HASH_SIZE = 1 << HASH_BITS;

// One finished iteration, for the UCI front end's info lines.
struct IterationInfo {
    int depth = 0;
    int score = 0;
    std::uint64_t nodes = 0;
    std::int64_t micros = 0;
    std::vector<int> pv;
    // False for a report from inside an iteration (the timed searcher's): a root move of
    // the iteration at `depth` has an exact score above the moves searched before it.
    bool finished = true;
};

struct SearchLimits {
    int maxDepth = 7;
    // No deeper iteration starts once this much time has passed (checked between
    // iterations only, so an iteration in progress completes).
    std::int64_t budgetMicros = 1'000'000;
    SearchClockKind clock = SearchClockKind::ThreadCpu;
    bool useBook = true;
    // Optional hard limits for the UCI front end: either one abandons the iteration in
    // progress, and the answer is the best move of the last finished iteration.
    const std::atomic<bool>* stop = nullptr;
    std::int64_t hardMicros = 0;
    std::uint64_t maxNodes = 0; // 0: no node limit (counted in steps of a few thousand)
    // The root moves to choose from; empty means every legal move. No book move then.
    std::vector<int> rootMoves;
    std::function<void(const IterationInfo&)> onIteration;
    // The timed searches' refinements: quiet moves late in a node's order are searched one
    // ply shallower first, and again at full depth only when they beat alpha; and the
    // transposition table is kept from one such search to the next.
    bool reduceLateMoves = false;
    // A search by time: the timed searcher (TimedSearch.h) runs it in place of this one.
    bool timedSearch = false;
};

class Searcher {
public:
    Searcher();

    // Chooses a move for the position and returns it (0 when the side to move has none);
    // the position is left as it was found. nPly is reset to 0.
    int Run(PositionStruct& pos, OpeningBook* book, EngineRandom& random,
            const SearchLimits& limits);

    int bestMove = 0;
    std::uint64_t nodes = 0;

private:
    struct SortStruct;

    int SearchRootMoves(int depth);
    int SearchNode(int alpha, int beta, int depth, bool noNull);
    int SearchCaptures(int alpha, int beta);
    int ProbeHash(int alpha, int beta, int depth, int& hashMove) const;
    void StoreHash(int flag, int value, int depth, int mv);
    void RecordBestMove(int mv, int depth);
    void SortByHistory(int* moves, int count) const;
    void SortByCaptureGain(int* moves, int count) const;
    bool PollAbort();
    bool RootAllowed(int mv) const;
    std::vector<int> PrincipalVariation(int depth);

    PositionStruct* pos_ = nullptr;
    EngineRandom* random_ = nullptr;
    const SearchLimits* limits_ = nullptr;
    std::int64_t startMicros_ = 0;
    bool aborted_ = false;
    std::vector<int> historyTable_;
    int killerTable_[MAX_PLY][2] = {};
    std::vector<HashEntry> hashTable_;
    std::uint16_t generation_ = 0;
};

} // namespace xqwlight
