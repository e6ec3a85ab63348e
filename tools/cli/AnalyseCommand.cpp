/*
 * Settles the options first, then the position, then the engine, and ends with exit code 2 at the
 * first of these that is bad, before a search has started. A built-in name is tried before a
 * program is looked up, and both routes yield the same Analysis, so a single printer serves them.
 * Results go to out and complaints to err, so the printed analysis keeps its form even when the
 * fallback engine produced it.
 */
#include "CliPosition.h"
#include "Commands.h"
#include "EngineAnalysis.h"
#include "UciEngine.h"

#include "ai/external/EngineDiscovery.h"
#include "ai/external/ExternalEngine.h"
#include "game/Iccs.h"

#include <algorithm>
#include <cctype>
#include <ostream>

// `riverline-cli analyse`: one search of one position by a built-in engine or a player's
// UCI engine, printed as the score from red's view and the best line in ICCS. A player's
// engine that cannot be started or misbehaves is reported on standard error, and the
// position is analysed by XQWLight instead.
namespace cli {
namespace {

constexpr int DEFAULT_MOVETIME_MS = 1000;
// One hour. As the upper bound given to takeSearchOption, it also keeps the value well within the
// int that Limits stores.
constexpr long long MAX_MOVETIME_MS = 3'600'000;

void usage(std::ostream& err) {
    err << "usage: riverline-cli analyse FEN|startpos [--engine xqwlight|haqikid|PATH] "
           "[--movetime MS] [--depth N]\n";
}

// The analysis, or nullopt with the problem when the engine gave no move.
std::optional<Analysis> analyseExternal(const std::string& program, const FenPosition& position,
                                        const Limits& limits, std::string& problem) {
    external::EngineSettings settings;
    settings.command = {program};
    external::ExternalEngine engine(settings);
    external::SearchRequest request;
    request.start = position;
    request.movetimeMs = limits.movetimeMs;
    request.depth = limits.depth;
    // get() waits for the report, so the local engine outlives its own search. With --depth alone
    // the request carries a movetimeMs of 0, because the default time is filled in only when both
    // limits are 0.
    const external::SearchReport report = engine.search(request).get();
    if (!external::hasMove(report.status)) {
        problem = report.problem;
        return std::nullopt;
    }
    Analysis analysis;
    analysis.engine = engine.name();
    analysis.depth = report.depth;
    analysis.score = report.score;
    for (const Move& move : report.line) {
        analysis.line.push_back(iccsOf(move));
    }
    return analysis;
}

void print(const Analysis& analysis, bool redToMove, std::ostream& out) {
    out << "engine " << analysis.engine << "\n";
    // An empty line is how an Analysis says that the side to move has no move. Returning here also
    // keeps front() below from being called on an empty vector.
    if (analysis.line.empty()) {
        out << "bestmove (none)\n"
            << (redToMove ? "red" : "black") << " has no legal move and loses\n";
        return;
    }
    out << "depth " << analysis.depth << "\n";
    if (analysis.score.known) {
        out << "score " << (analysis.score.mate ? "mate " : "cp ") << analysis.score.value << "\n";
    }
    out << "bestmove " << analysis.line.front() << "\nline";
    for (const std::string& move : analysis.line) {
        out << " " << move;
    }
    out << "\n";
}

} // namespace

int runAnalyse(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() < 2) {
        usage(err);
        return 2;
    }
    std::string engineName = "xqwlight";
    Limits limits;
    // args[0] is the command word and args[1] the position, so options start at 2 and come in
    // pairs. An option without its value gets the usage text, and a repeated option overwrites the
    // earlier one.
    for (std::size_t i = 2; i < args.size(); i += 2) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) {
            usage(err);
            return 2;
        }
        const std::string& value = args[i + 1];
        if (!takeSearchOption(option, value, MAX_MOVETIME_MS, engineName, limits)) {
            err << "riverline-cli analyse: bad option " << option << " " << value << "\n";
            usage(err);
            return 2;
        }
    }
    // The default applies only when neither limit was given, so --depth 12 alone sets no time
    // limit.
    if (limits.movetimeMs == 0 && limits.depth == 0) {
        limits.movetimeMs = DEFAULT_MOVETIME_MS;
    }
    const std::optional<FenPosition> position = readPositionArgument(args[1], err);
    if (!position) {
        return 2;
    }

    if (const UciEngineEntry* entry = builtIn(engineName)) {
        print(analyseBuiltIn(*entry, *position, limits), position->redToMove, out);
        return 0;
    }
    const std::optional<std::string> program = external::locateEngine(engineName);
    if (!program) {
        err << "riverline-cli analyse: no engine '" << engineName
            << "': name xqwlight, haqikid, or a UCI engine's path or program name\n";
        return 2;
    }
    std::string problem;
    if (std::optional<Analysis> analysis = analyseExternal(*program, *position, limits, problem)) {
        print(*analysis, position->redToMove, out);
        return 0;
    }
    // The dereference relies on uciEngines() listing an entry named xqwlight. The exit code is
    // still 0 on this path, so a script can tell the engines apart only by the "engine" line or
    // the message on err.
    const UciEngineEntry& fallback = *builtIn("xqwlight");
    err << "riverline-cli analyse: " << *program << ": " << problem << "; analysed with "
        << fallback.name << " instead\n";
    print(analyseBuiltIn(fallback, *position, limits), position->redToMove, out);
    return 0;
}

} // namespace cli
