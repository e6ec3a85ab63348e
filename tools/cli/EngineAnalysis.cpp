/*
 * Parses the search options and runs a built-in engine, turning its reports into an Analysis seen
 * from red's side. The reports fill in depth, score and line, and the move the search returns then
 * has the last word on the line.
 */
#include "EngineAnalysis.h"

#include "game/Iccs.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <memory>

namespace cli {
namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Checks the range before narrowing to int, so 5000000000 is refused and not cut down. On failure
// value keeps what it had.
bool parseNumber(const std::string& text, long long low, long long high, int& value) {
    long long parsed = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
    if (ec != std::errc() || ptr != end || parsed < low || parsed > high) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

} // namespace

bool takeSearchOption(const std::string& option, const std::string& value, long long maxMovetimeMs,
                      std::string& engineName, Limits& limits) {
    if (option == "--engine") {
        engineName = value;
        return true;
    }
    if (option == "--movetime") {
        return parseNumber(value, 1, maxMovetimeMs, limits.movetimeMs);
    }
    if (option == "--depth") {
        return parseNumber(value, 1, MAX_ANALYSE_DEPTH, limits.depth);
    }
    return false;
}

const UciEngineEntry* builtIn(const std::string& name) {
    // Static because the function returns a pointer into the vector, which therefore stays valid
    // after the call.
    static const std::vector<UciEngineEntry> engines = uciEngines();
    for (const UciEngineEntry& entry : engines) {
        if (lower(entry.name) == lower(name)) {
            return &entry;
        }
    }
    return nullptr;
}

Analysis analyseBuiltIn(const UciEngineEntry& entry, const FenPosition& position,
                        const Limits& limits) {
    std::unique_ptr<UciEngine> engine = entry.make();
    engine->setBook(false); // a book move comes without a score
    engine->seedRandom(1);
    std::string error;
    engine->setPosition(toFen(position), {}, error); // the policy passed it already
    UciSearchLimits search;
    // Without a depth limit the search gets the maximum depth as its ceiling and relies on the
    // move time to end it sooner.
    search.depth = limits.depth > 0 ? limits.depth : MAX_ANALYSE_DEPTH;
    if (limits.movetimeMs > 0) {
        search.setMoveTime(limits.movetimeMs);
    }
    Analysis analysis;
    analysis.engine = entry.name;
    const std::atomic<bool> stop{false};
    // The engine's score is for the side to move. With black to move, a scoreCp of 35 becomes -35
    // and a mateIn of 3 becomes -3. Each report replaces the one before.
    const int sign = position.redToMove ? 1 : -1;
    const std::string best = engine->search(search, stop, [&](const UciSearchInfo& info) {
        analysis.depth = info.depth;
        analysis.score.known = true;
        analysis.score.mate = info.mateIn != 0;
        analysis.score.value = sign * (info.mateIn != 0 ? info.mateIn : info.scoreCp);
        analysis.line = info.pv;
    });
    // No best move means an empty line, which the printer takes as a lost position. If the
    // reported line is missing or starts with another move, it is replaced by the best move alone,
    // while depth and score stay as last reported.
    if (best.empty()) {
        analysis.line.clear();
    } else if (analysis.line.empty() || analysis.line.front() != best) {
        analysis.line.assign(1, best);
    }
    return analysis;
}

std::string iccsOf(const Move& move) {
    return toIccs(IccsMove{move.from.col, move.from.row, move.to.col, move.to.row});
}

} // namespace cli
