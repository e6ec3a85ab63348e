#include "ai/xqwlight/Engine.h"

namespace xqwlight {

namespace {
// Kept back from a move time for the answer's way out of the search (microseconds).
constexpr std::int64_t kTimedMargin = 2000;
} // namespace

Engine::Engine() : position(tables) {
    tables.Fill();
    position.Startup();
}

int Engine::InitGame(std::uint32_t seed) {
    random.Seed(seed);
    tables.Fill();
    return position.Startup();
}

SearchLimits Engine::GameLimits() const {
    SearchLimits limits;
    limits.maxDepth = maxDepth;
    limits.budgetMicros = static_cast<std::int64_t>(searchSeconds) * 1'000'000;
    limits.clock = SearchClockKind::ThreadCpu;
    limits.stop = stop;
    limits.reduceLateMoves = reduceLateMoves;
    if (moveTimeMs > 0) {
        // The time is the move's own and the timed search plays the best move of an
        // unfinished iteration: it searches until the hard limit.
        limits.maxDepth = MAX_PLY - 1;
        limits.clock = SearchClockKind::Wall;
        limits.hardMicros = static_cast<std::int64_t>(moveTimeMs) * 1000 - kTimedMargin;
        limits.budgetMicros = limits.hardMicros;
        limits.timedSearch = true;
    }
    return limits;
}

int Engine::Think(const SearchLimits& limits) {
    lastTimed_ = limits.timedSearch;
    if (!lastTimed_) {
        return searcher.Run(position, &book, random, limits);
    }
    PrepareTimedSearch();
    return timedSearcher->Run(position, &book, random, limits);
}

void Engine::PrepareTimedSearch() {
    if (!timedSearcher) {
        timedSearcher = std::make_unique<TimedSearcher>();
    }
}

Engine& XQWLightEngine() {
    static Engine engine;
    return engine;
}

} // namespace xqwlight
