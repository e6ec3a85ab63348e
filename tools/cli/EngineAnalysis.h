#pragma once

#include "UciEngine.h"

#include "ai/external/EngineSearch.h"
#include "game/Fen.h"
#include "game/Move.h"

#include <string>
#include <vector>

// One search of one position by a built-in engine, as `analyse` and `review` print it.
namespace cli {

inline constexpr int MAX_ANALYSE_DEPTH = 63;

struct Limits {
    int movetimeMs = 0;
    int depth = 0;
};

// What a search found, the score from red's view.
struct Analysis {
    std::string engine;
    int depth = 0;
    external::Score score; // red's view
    std::vector<std::string> line; // ICCS, the best move first
};

// The built-in engine of that name (any case), or null.
const UciEngineEntry* builtIn(const std::string& name);
// Searches the position without the opening book, to the depth or for the time given.
Analysis analyseBuiltIn(const UciEngineEntry& entry, const FenPosition& position,
                        const Limits& limits);
std::string iccsOf(const Move& move);

// Takes one of the options "--engine NAME", "--movetime MS" (1 to maxMovetimeMs) and
// "--depth N" (1 to MAX_ANALYSE_DEPTH); false for any other option or a bad value.
bool takeSearchOption(const std::string& option, const std::string& value,
                      long long maxMovetimeMs, std::string& engineName, Limits& limits);

} // namespace cli
