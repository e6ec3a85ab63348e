/*
 * Works out the options and the engine first, then reads the record and walks each game from its
 * start position to its last move. Each position becomes a Verdict, either from the rules when the
 * game is over there or from a search. A move is judged by comparing the verdicts before and after
 * it. One Reviewer serves all the games, so an external engine and the note about its failure are
 * shared between them. Bad arguments, an unknown engine or an unusable record give exit code 2.
 */
#include "Commands.h"
#include "EngineAnalysis.h"
#include "RecordFile.h"

#include "ai/MoveMarks.h"
#include "ai/external/EngineDiscovery.h"
#include "ai/external/ExternalEngine.h"
#include "game/Game.h"
#include "game/Iccs.h"
#include "notation/Pgn.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <sstream>

// `riverline-cli review FILE.pgn`: every position of every game of a record searched by one
// engine, each move printed with the score after it (red's view) and marked as a mistake or
// a blunder when it lost the mover enough (docs/review.md gives the thresholds).
namespace cli {
namespace {

constexpr int DEFAULT_MOVETIME_MS = 300;
// Ten minutes, passed to takeSearchOption as the upper bound for a movetime.
constexpr long long MAX_MOVETIME_MS = 600'000;

void usage(std::ostream& err) {
    err << "usage: riverline-cli review FILE.pgn [--engine xqwlight|haqikid|PATH] "
           "[--movetime MS] [--depth N]\n";
}

// A position's score from red's view; `over` when the side to move has no move (and lost).
struct Verdict {
    external::Score score;
    bool over = false;
    bool redWon = false;
};

// The verdict as the marks compare it.
movemarks::PositionScore markedScore(const Verdict& verdict) {
    movemarks::PositionScore score;
    score.over = verdict.over;
    score.redWon = verdict.redWon;
    score.known = verdict.score.known;
    // The one value field holds either a mate distance or centipawns, so just the matching field
    // is filled and the other keeps its default.
    if (verdict.score.mate) {
        score.mateIn = verdict.score.value;
    } else {
        score.cp = verdict.score.value;
    }
    return score;
}

// The order of the tests matters: a finished position was never searched, so its score is still
// the default and must not be printed.
std::string scoreText(const Verdict& verdict) {
    if (verdict.over) {
        return verdict.redWon ? "over, red wins" : "over, black wins";
    }
    if (!verdict.score.known) {
        return "no score";
    }
    return (verdict.score.mate ? "mate " : "cp ") + std::to_string(verdict.score.value);
}

// Searches positions with one engine: a built-in one, or a player's program started once
// for the whole record (XQWLight stands in for a position it gives no answer for).
class Reviewer {
public:
    Reviewer(const UciEngineEntry* builtIn, std::string program, Limits limits, std::ostream& err)
        : builtIn_(builtIn), limits_(limits), err_(err) {
        // A null entry means an external program, so exactly one of builtIn_ and external_ is set
        // from here on; program is ignored for a built-in engine.
        if (!builtIn_) {
            external::EngineSettings settings;
            settings.command = {std::move(program)};
            external_ = std::make_unique<external::ExternalEngine>(settings);
        }
    }

    // Gives the verdict after the first plies moves of the game; 0 is the start position. The call
    // blocks until the search has finished.
    Verdict verdictOf(const notation::GameRecord& game, std::size_t plies) {
        const FenPosition position = game.positionAfter(plies);
        Verdict verdict;
        Game rules(position);
        // Having no legal move loses in xiangqi, whether or not the side is in check, so the
        // winner is the side not to move. Returning here also keeps engines from being asked about
        // a position without moves.
        if (!rules.hasLegalMove()) {
            verdict.over = true;
            verdict.redWon = !position.redToMove;
            return verdict;
        }
        if (external_) {
            external::SearchRequest request;
            // The external engine gets the start and the moves played, not just the resulting
            // position, so the game's history goes with the request.
            request.start = game.start;
            request.moves.assign(game.moves.begin(),
                                 game.moves.begin() + static_cast<std::ptrdiff_t>(plies));
            request.movetimeMs = limits_.movetimeMs;
            request.depth = limits_.depth;
            const external::SearchReport report = external_->search(request).get();
            if (external::hasMove(report.status) && report.score.known) {
                verdict.score = report.score;
                return verdict;
            }
            // Every unanswered position falls through to the built-in search, but the reason is
            // told once per Reviewer, so later failures pass without a line.
            if (!told_) {
                err_ << "review: " << external_->name() << ": " << report.problem
                     << "; XQWLight searches instead\n";
                told_ = true;
            }
        }
        // With no built-in engine chosen, this is reached only after the external one gave no
        // usable score. The lookup is dereferenced unchecked, so the name "xqwlight" must stay in
        // the built-in table.
        const UciEngineEntry& engine = builtIn_ ? *builtIn_ : *builtIn("xqwlight");
        verdict.score = analyseBuiltIn(engine, position, limits_).score;
        return verdict;
    }

    std::string name() const { return builtIn_ ? builtIn_->name : external_->name(); }

private:
    // Not owned; the entry must outlive the Reviewer, as must the stream behind err_.
    const UciEngineEntry* builtIn_;
    Limits limits_;
    std::ostream& err_;
    std::unique_ptr<external::ExternalEngine> external_;
    bool told_ = false;
};

void reviewGame(const notation::GameRecord& game, std::size_t number, Reviewer& reviewer,
                std::ostream& out) {
    out << "game " << number;
    const std::string red = game.tag("Red");
    const std::string black = game.tag("Black");
    if (!red.empty() || !black.empty()) {
        out << ": " << (red.empty() ? "?" : red) << " - " << (black.empty() ? "?" : black);
    }
    out << ", " << game.result << "\n";
    Verdict before = reviewer.verdictOf(game, 0);
    out << "start " << scoreText(before) << "\n";
    // Index 0 counts red's moves and index 1 black's.
    int mistakes[2] = {};
    int blunders[2] = {};
    for (std::size_t ply = 0; ply < game.moves.size(); ++ply) {
        // The verdict after one move serves as the one before the next, so each position is
        // evaluated once: a game of 40 moves takes 41 verdicts, not 80.
        const Verdict after = reviewer.verdictOf(game, ply + 1);
        const bool red = game.redPlays(ply);
        const movemarks::Mark mark = movemarks::markOf(markedScore(before), markedScore(after), red);
        const Move& move = game.moves[ply];
        out << game.moveNumberOf(ply) << (red ? ". " : "... ") << iccsOf(move) << " "
            << scoreText(after);
        if (mark == movemarks::Mark::Blunder) {
            out << " blunder";
            ++blunders[red ? 0 : 1];
        } else if (mark == movemarks::Mark::Mistake) {
            out << " mistake";
            ++mistakes[red ? 0 : 1];
        }
        out << "\n";
        before = after;
    }
    out << "red " << mistakes[0] << " mistakes " << blunders[0] << " blunders, black "
        << mistakes[1] << " mistakes " << blunders[1] << " blunders\n";
}

} // namespace

int runReview(const Args& args, std::ostream& out, std::ostream& err) {
    std::string input;
    std::string engineName = "xqwlight";
    Limits limits;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            if (!input.empty()) {
                usage(err);
                return 2;
            }
            input = arg;
            continue;
        }
        // Every option takes a value, so one in last place is a usage error.
        if (i + 1 >= args.size()) {
            usage(err);
            return 2;
        }
        const std::string& value = args[++i];
        if (!takeSearchOption(arg, value, MAX_MOVETIME_MS, engineName, limits)) {
            err << "review: bad option " << arg << " " << value << "\n";
            usage(err);
            return 2;
        }
    }
    if (input.empty()) {
        usage(err);
        return 2;
    }
    // The default applies only when neither limit was given; with just a depth set, movetimeMs
    // stays 0.
    if (limits.movetimeMs == 0 && limits.depth == 0) {
        limits.movetimeMs = DEFAULT_MOVETIME_MS;
    }
    // Built-in names are tried first, so locateEngine is asked only about a name that is not in
    // the table.
    const UciEngineEntry* entry = builtIn(engineName);
    std::string program;
    if (!entry) {
        const std::optional<std::string> found = external::locateEngine(engineName);
        if (!found) {
            err << "review: no engine '" << engineName
                << "': name xqwlight, haqikid, or a UCI engine's path or program name\n";
            return 2;
        }
        program = *found;
    }
    std::vector<notation::GameRecord> games;
    if (!readRecord("review", input, games, err)) {
        return 2;
    }
    Reviewer reviewer(entry, program, limits, err);
    out << "engine " << reviewer.name() << "\n";
    for (std::size_t n = 0; n < games.size(); ++n) {
        reviewGame(games[n], n + 1, reviewer, out);
        // Searching a long record takes time, so each finished game is pushed out before the next
        // one starts.
        out.flush();
    }
    return 0;
}

} // namespace cli
