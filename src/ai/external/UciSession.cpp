/*
 * Talks UCI with one engine process by lines of text. open() starts the process, learns its name
 * and rank numbering and waits until it is ready; search() needs that done, then checks the game,
 * sends it and reads up to the engine's answer. Both read through waitFor, which ends on the
 * awaited word, the deadline, the end of the process or a raised flag. Moves are written and read
 * in the numbering found by open() and checked against the rules before they are reported.
 */
#include "ai/external/UciSession.h"

#include "ai/external/EngineInfoLine.h"
#include "ai/external/RulesLine.h"
#include "log/Log.h"

#include <algorithm>
#include <sstream>

namespace external {

using Clock = ChildProcess::Clock;
using std::chrono::milliseconds;

namespace {

// Matches a whole word: "uciok" fits the line "uciok" but not "uciokay". A line shorter than the
// word simply compares unequal.
bool startsWithWord(const std::string& line, const std::string& word) {
    return line.compare(0, word.size(), word) == 0 &&
           (line.size() == word.size() || line[word.size()] == ' ');
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

std::string seconds(milliseconds ms) {
    std::ostringstream out;
    out << static_cast<double>(ms.count()) / 1000.0 << " s";
    return out.str();
}

// "option name UCI_Variant type combo default chess var a var b ...": the var values.
std::vector<std::string> variantsOffered(const std::vector<std::string>& w) {
    std::vector<std::string> out;
    // Stops one short of the end, so a last "var" without a value is ignored.
    for (std::size_t i = 0; i + 1 < w.size(); ++i) {
        if (w[i] == "var") {
            out.push_back(w[i + 1]);
        }
    }
    return out;
}

} // namespace

UciSession::UciSession(EngineSettings settings, const std::atomic<bool>& abort)
    : settings_(std::move(settings)), abort_(abort) {}

UciSession::~UciSession() {
    close();
}

// "quit" goes out before the stop, so the engine has the chance to end by itself. Nothing happens
// when no process runs, which lets open() and the destructor call this in any state.
void UciSession::close() {
    if (child_.running()) {
        child_.writeLine("quit");
        child_.stop(milliseconds(300));
    }
}

// Stops the child even when its output has ended, because the text that stop returns tells how it
// ended.
std::string UciSession::endedText() {
    const std::string how = child_.stop(milliseconds(300));
    return how.empty() ? "it ended" : "it ended (" + how + ")";
}

UciSession::Wait UciSession::waitFor(const std::string& word, Clock::time_point deadline,
                                     std::string& found,
                                     const std::function<void(const std::string&)>& onOther,
                                     const std::atomic<bool>* stop) {
    for (;;) {
        // Looked at before each read, so a flag that is already up ends the wait without taking a
        // line.
        if (abort_.load() || (stop != nullptr && stop->load())) {
            return Wait::Stopped;
        }
        // Short slices, so that a raised stop is seen within a few dozen milliseconds.
        const auto slice = std::min(deadline, Clock::now() + milliseconds(20));
        std::string line;
        switch (child_.readLine(line, slice)) {
        case ChildProcess::ReadStatus::Line:
            if (startsWithWord(line, word)) {
                found = line;
                return Wait::Found;
            }
            if (onOther) {
                onOther(line);
            }
            // An engine that writes without pause must not hold the wait past its time.
            if (Clock::now() >= deadline) {
                return Wait::Timeout;
            }
            break;
        case ChildProcess::ReadStatus::Ended:
            return Wait::Ended;
        case ChildProcess::ReadStatus::Timeout:
            // A read that timed out may only have used up its 20 ms slice; the wait is over when
            // the deadline itself has passed.
            if (Clock::now() >= deadline) {
                return Wait::Timeout;
            }
            break;
        }
    }
}

bool UciSession::open(std::string& error) {
    // An earlier process is ended first, and the name and numbering are reset, so that nothing of
    // it carries over to the new one.
    close();
    name_ = settings_.command.empty() ? "" : settings_.command[0];
    base_ = RankBase::Zero;
    if (!child_.start(settings_.command, error)) {
        return false;
    }
    bool variants = false;
    bool xiangqi = false;
    std::string line;
    child_.writeLine("uci");
    Wait wait = waitFor("uciok", Clock::now() + settings_.startTimeout, line,
                        [&](const std::string& other) {
                            const std::vector<std::string> w = words(other);
                            if (w.size() > 2 && w[0] == "id" && w[1] == "name") {
                                // Skips "name" and one space: in "id name Foo 2" the word is at 3,
                                // so the name is "Foo 2" from 8 on. The check for a third word
                                // ensures that some text follows.
                                name_ = other.substr(other.find("name") + 5);
                            } else if (w.size() > 2 && w[0] == "option" && w[1] == "name" &&
                                       w[2] == "UCI_Variant") {
                                variants = true;
                                for (const std::string& v : variantsOffered(w)) {
                                    xiangqi = xiangqi || v == "xiangqi";
                                }
                            }
                        });
    if (wait == Wait::Ended) {
        error = "the engine did not answer \"uci\": " + endedText();
        return false;
    }
    if (wait != Wait::Found) {
        child_.stop(milliseconds(0));
        error = "the engine did not answer \"uci\" within " + seconds(settings_.startTimeout);
        return false;
    }
    // An engine without the UCI_Variant option is taken to play xiangqi already and keeps ranks
    // from 0.
    if (variants) {
        if (!xiangqi) {
            close();
            error = "the engine offers variants but not xiangqi";
            return false;
        }
        // Engines of many variants write ranks from 1, like chess.
        child_.writeLine("setoption name UCI_Variant value xiangqi");
        base_ = RankBase::One;
    }
    child_.writeLine("ucinewgame");
    // The engine sends no answer to "setoption" or "ucinewgame"; its "readyok" shows that it has
    // worked through them.
    child_.writeLine("isready");
    wait = waitFor("readyok", Clock::now() + settings_.startTimeout, line, {});
    if (wait != Wait::Found) {
        error = wait == Wait::Ended
                    ? "the engine did not answer \"isready\": " + endedText()
                    : "the engine did not answer \"isready\" within " +
                          seconds(settings_.startTimeout);
        child_.stop(milliseconds(0));
        return false;
    }
    XQLOG("external engine: %s started (ranks from %d)", name_.c_str(),
          base_ == RankBase::One ? 1 : 0);
    return true;
}

// Takes back the move, so a failed report carries none; the depth, score and line gathered so far
// stay in it.
void UciSession::fail(SearchReport& report, SearchStatus status, const std::string& problem) {
    report.status = status;
    report.best = Move::none();
    report.problem = problem;
    XQLOG("external engine: %s: %s", name_.c_str(), problem.c_str());
}

SearchReport UciSession::search(const SearchRequest& request, const std::atomic<bool>& stop,
                                const std::function<void(const SearchReport&)>& onInfo) {
    SearchReport report;
    // After the loop this holds the position to be searched, against which the info lines and the
    // final move are checked. Moves are counted from 1 in the message.
    RulesLine position(request.start);
    for (std::size_t i = 0; i < request.moves.size(); ++i) {
        if (!position.play(request.moves[i])) {
            fail(report, SearchStatus::BadRequest,
                 "move " + std::to_string(i + 1) + " of the game is not legal");
            return report;
        }
    }
    if (!child_.running()) {
        fail(report, SearchStatus::StartFailed, "the engine is not running");
        return report;
    }

    // Settle whatever an earlier search left, then set up and go.
    std::string line;
    // Lines still unread from before, such as a late "bestmove", arrive ahead of "readyok" and are
    // dropped. Without this step one could be taken for the answer to the new search.
    child_.writeLine("isready");
    // The stop flag is left out on purpose of this wait: a stop raised now takes effect after
    // "go", when the engine has a search to end with a "bestmove".
    Wait wait = waitFor("readyok", Clock::now() + settings_.startTimeout, line, {});
    if (wait != Wait::Found) {
        if (wait == Wait::Ended) {
            fail(report, SearchStatus::Crashed, "the engine died: " + endedText());
        } else {
            child_.stop(milliseconds(0));
            fail(report, SearchStatus::Hung,
                 "the engine did not answer \"isready\" within " + seconds(settings_.startTimeout));
        }
        return report;
    }
    // The start and the moves are sent, not just the final position, so the engine can take
    // earlier positions into account for repetitions.
    std::string command = "position fen " + toFen(request.start);
    if (!request.moves.empty()) {
        command += " moves";
        for (const Move& move : request.moves) {
            command += ' ';
            command += formatEngineMove(move, base_);
        }
    }
    child_.writeLine(command);
    std::string go = "go";
    if (request.depth > 0) {
        go += " depth " + std::to_string(request.depth);
    }
    if (request.movetimeMs > 0) {
        go += " movetime " + std::to_string(request.movetimeMs);
    }
    child_.writeLine(go);

    // With both limits set the time decides how long to wait; depthTimeout serves only a search
    // without a time.
    const milliseconds limit =
        request.movetimeMs > 0 ? milliseconds(request.movetimeMs) : settings_.depthTimeout;
    auto onInfoLine = [&](const std::string& text) {
        std::optional<InfoLine> info = readInfoLine(text, position, base_);
        // A line that cannot be used leaves the report as it was and causes no callback.
        if (!info) {
            return;
        }
        report.depth = info->depth;
        report.score = info->score;
        // A search cut short often reports only the head of the line it was following:
        // keep the longer line it continues.
        const bool head = info->line.size() < report.line.size() &&
                          std::equal(info->line.begin(), info->line.end(), report.line.begin());
        // After A B C, a new A B is a head and the longer line stays, while A D or a line of equal
        // length replaces it. Depth and score are taken from the new report in either case.
        if (!head) {
            report.line = std::move(info->line);
        }
        if (onInfo) {
            onInfo(report);
        }
    };

    bool stopped = false;
    // For a movetime of 1000 ms and the default grace, "stop" is sent after 2500 ms and the engine
    // is given up after 4000 ms.
    auto deadline = Clock::now() + limit + settings_.grace;
    wait = waitFor("bestmove", deadline, line, onInfoLine, &stop);
    if (wait == Wait::Stopped || wait == Wait::Timeout) {
        // Told to stop, or past its time: ask for the move found so far.
        stopped = wait == Wait::Stopped;
        child_.writeLine("stop");
        // The stop flag is not passed this time: it may still be up and would end the wait before
        // the engine could answer.
        wait = waitFor("bestmove", Clock::now() + settings_.grace, line, onInfoLine);
    }
    if (wait == Wait::Ended) {
        fail(report, SearchStatus::Crashed, "the engine died during the search: " + endedText());
        return report;
    }
    if (wait != Wait::Found) {
        // Ending the process also keeps a late answer from reaching the next search.
        child_.stop(milliseconds(0));
        fail(report, SearchStatus::Hung,
             "the engine named no move within " + seconds(limit + 2 * settings_.grace) +
                 " and was stopped");
        return report;
    }

    // Only the second word counts, so in "bestmove h2e2 ponder h9g7" the rest is ignored. A bare
    // "bestmove" has no second word and ends as Garbage.
    const std::vector<std::string> w = words(line);
    const std::optional<Move> best =
        w.size() >= 2 ? parseEngineMove(w[1], base_) : std::optional<Move>();
    if (!best) {
        fail(report, SearchStatus::Garbage,
             "the engine answered \"" + line.substr(0, 80) + "\", which is not a move");
        return report;
    }
    if (best->isNone()) {
        // "No move" is believed only when the rules agree that the side to move has none.
        if (position.hasLegalMove()) {
            fail(report, SearchStatus::IllegalMove,
                 "the engine named no move although the side to move has moves");
            return report;
        }
        report.status = SearchStatus::Ok;
        report.best = Move::none();
        report.line.clear();
        return report;
    }
    if (!position.isLegal(*best)) {
        fail(report, SearchStatus::IllegalMove,
             "the engine named the illegal move " + formatEngineMove(*best, base_));
        return report;
    }
    // A search that ran past its time but answered after "stop" still counts as Ok; Stopped is
    // kept for one ended by a flag.
    report.status = stopped ? SearchStatus::Stopped : SearchStatus::Ok;
    report.best = *best;
    // The last line reported may begin with another move than the one finally named. It is then
    // cut to the named move alone, so the line of a report with a move starts with that move.
    if (report.line.empty() || !(report.line.front() == *best)) {
        report.line.assign(1, *best);
    }
    return report;
}

} // namespace external
