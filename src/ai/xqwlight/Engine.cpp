#include "ai/xqwlight/Engine.h"

namespace xqwlight {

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
    return limits;
}

int Engine::Think(const SearchLimits& limits) {
    return searcher.Run(position, &book, random, limits);
}

Engine& XQWLightEngine() {
    static Engine engine;
    return engine;
}

} // namespace xqwlight
