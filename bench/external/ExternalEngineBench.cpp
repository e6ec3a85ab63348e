#include "ai/external/ExternalEngine.h"

#include <benchmark/benchmark.h>

// The cost of a player's engine to the game: starting it (spawn and handshake) and one
// search's round trip through the worker (hand-over, the engine's lines read and checked
// on the rules core, the report back), measured on the scripted engine that answers at
// once, so that what is left is the client's own cost.
using namespace external;

namespace {

EngineSettings scripted() {
    EngineSettings settings;
    settings.command = {FAKE_UCI_ENGINE, "iccs"};
    return settings;
}

SearchRequest opening() {
    SearchRequest request;
    std::string error;
    parseFen(START_FEN, request.start, error);
    request.moves = {Move{{7, 2}, {4, 2}}, Move{{7, 9}, {6, 7}}}; // h2e2 h9g7
    request.movetimeMs = 1000;
    return request;
}

void BM_StartAndFirstSearch(benchmark::State& state) {
    for (auto _ : state) {
        ExternalEngine engine(scripted());
        benchmark::DoNotOptimize(engine.search(opening()).get());
    }
}
BENCHMARK(BM_StartAndFirstSearch)->Unit(benchmark::kMillisecond);

void BM_SearchRoundTrip(benchmark::State& state) {
    ExternalEngine engine(scripted());
    engine.search(opening()).get();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.search(opening()).get());
    }
}
BENCHMARK(BM_SearchRoundTrip)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
