/*
 * Plays and searches through a player's UCI engine and hands over to the built-in fallback when
 * that engine gives no move. The start position and the moves since are kept here and sent whole
 * with a request, while the fallback follows by being passed the moves one at a time. generateMove
 * records the move it returns, so only the opponent's moves belong in onHumanMove. Robot rows are
 * flipped on the way in and out; searchPosition works on board cells and needs no flip.
 */
#include "ai/external/ExternalAIEngine.h"

#include "ai/external/EngineDiscovery.h"
#include "log/Log.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr int LAST_ROW = 9;

// Takes row before column, while a cell holds column before row. Engine row 7, column 1 becomes
// column 1, row 2; the same subtraction turns a row back, as generateMove does.
Move moveOfEngine(int r1, int c1, int r2, int c2) {
    return Move{{c1, LAST_ROW - r1}, {c2, LAST_ROW - r2}};
}

} // namespace

ExternalAIEngine::ExternalAIEngine(external::EngineSettings settings,
                                   std::unique_ptr<AIEngine> fallback, std::string fallbackName,
                                   ProblemCallback onProblem)
    : engine_(std::move(settings)),
      fallback_(std::move(fallback)),
      fallbackName_(std::move(fallbackName)),
      onProblem_(std::move(onProblem)) {
    // Gives generateMove a start position even when initGame has not been called yet.
    std::string error;
    parseFen(START_FEN, start_, error);
}

std::unique_ptr<ExternalAIEngine> ExternalAIEngine::withDefaultEngine(
    std::unique_ptr<AIEngine> fallback, std::string fallbackName) {
    return withPlayerEngine("", std::move(fallback), std::move(fallbackName), {});
}

std::unique_ptr<ExternalAIEngine> ExternalAIEngine::withPlayerEngine(
    const std::string& named, std::unique_ptr<AIEngine> fallback, std::string fallbackName,
    ProblemCallback onProblem) {
    external::EngineSettings settings;
    // Never a bare name: that would run a file of the working folder.
    if (const std::optional<std::string> program = external::findPlayerEngine(named)) {
        // When no program is found the command stays empty and the object is still built, so the
        // caller gets an engine either way.
        settings.command = {*program};
    }
    return std::make_unique<ExternalAIEngine>(std::move(settings), std::move(fallback),
                                              std::move(fallbackName), std::move(onProblem));
}

int ExternalAIEngine::setDifficultyLevel(int level) {
    // A level outside the table takes its nearest end: 0 gives 200 ms and 9 gives 2000 ms. The
    // fallback gets the level unclamped and its answer is the one returned.
    const int index = std::clamp(level, 1, static_cast<int>(std::size(MOVETIME_MS))) - 1;
    movetimeMs_ = MOVETIME_MS[index];
    return fallback_->setDifficultyLevel(level);
}

void ExternalAIEngine::setMoveTime(int ms) {
    // Zero or less keeps the time set before, but is still passed to the fallback.
    if (ms > 0) {
        movetimeMs_ = ms;
    }
    fallback_->setMoveTime(ms);
}

int ExternalAIEngine::initGame() {
    std::string error;
    parseFen(START_FEN, start_, error);
    moves_.clear();
    return fallback_->initGame();
}

int ExternalAIEngine::onHumanMove(int r1, int c1, int r2, int c2) {
    moves_.push_back(moveOfEngine(r1, c1, r2, c2));
    return fallback_->onHumanMove(r1, c1, r2, c2);
}

std::string ExternalAIEngine::getInfo() {
    return engine_.name();
}

void ExternalAIEngine::setSearchStop(const std::atomic<bool>* stop) {
    stop_ = stop;
    fallback_->setSearchStop(stop);
}

external::SearchReport ExternalAIEngine::await(std::future<external::SearchReport> future) {
    // The stop is sent once, though the flag stays raised. The loop then goes on waiting, because
    // the report still has to be collected and may hold the move found so far.
    bool told = false;
    while (future.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
        if (!told && stop_ != nullptr && stop_->load()) {
            engine_.stop();
            told = true;
        }
    }
    return future.get();
}

void ExternalAIEngine::reportProblem(external::SearchStatus status, const std::string& problem,
                                     const char* instead) {
    const std::string name = engine_.name().empty() ? "the UCI engine" : engine_.name();
    const std::string text = name + ": " + problem + "; " + fallbackName_ + " " + instead;
    // Logged ahead of the check for repeats, so the log has the failures that the player is not
    // told again.
    XQLOG("external engine: %s", text.c_str());
    // Told once while it lasts: an engine that fails every move the same way is not news
    // every move.
    if (lastProblem_ == status) {
        return;
    }
    lastProblem_ = status;
    if (onProblem_) {
        onProblem_(text);
    }
}

int ExternalAIEngine::generateMove(int* r1, int* c1, int* r2, int* c2) {
    external::SearchRequest request;
    request.start = start_;
    request.moves = moves_;
    request.movetimeMs = movetimeMs_;
    const external::SearchReport report = await(engine_.search(request));
    if (!external::hasMove(report.status) || report.best.isNone()) {
        // Ok without a move means that the side to move has none. That is no failure of the
        // engine, so the fallback is asked without telling a problem.
        if (report.status != external::SearchStatus::Ok) {
            reportProblem(report.status, report.problem, "plays instead");
        }
        const int result = fallback_->generateMove(r1, c1, r2, c2);
        // The fallback's move joins the list too, so that the player's engine gets the full game
        // at the next request.
        moves_.push_back(moveOfEngine(*r1, *c1, *r2, *c2));
        return result;
    }
    lastProblem_.reset();
    *r1 = LAST_ROW - report.best.from.row;
    *c1 = report.best.from.col;
    *r2 = LAST_ROW - report.best.to.row;
    *c2 = report.best.to.col;
    moves_.push_back(report.best);
    // The fallback is told this move as if an opponent had played it, which keeps its board in
    // step for when it has to take over.
    fallback_->onHumanMove(*r1, *c1, *r2, *c2);
    return 0;
}

namespace {

// The engine's report (scores from red's view) as the robot's (the side to move's view).
SearchReport reportOf(const external::SearchReport& found, bool redToMove) {
    SearchReport report;
    report.best = found.best;
    report.line = found.line;
    report.depth = found.depth;
    // With green to move, a score of -120 from red's view becomes 120, and a mate value of -3
    // becomes 3.
    const int sign = redToMove ? 1 : -1;
    if (found.score.mate) {
        report.mateIn = sign * found.score.value;
    } else {
        report.scoreCp = sign * found.score.value;
    }
    return report;
}

} // namespace

SearchReport ExternalAIEngine::searchPosition(const SearchRequest& request) {
    external::SearchRequest asked;
    std::string error;
    if (!parseFen(request.fen, asked.start, error)) {
        SearchReport report;
        report.error = "bad FEN: " + error;
        return report;
    }
    asked.moves = request.moves;
    asked.depth = request.depth;
    // The level's time is used only when the request sets neither time nor depth. With depth alone
    // the 0 goes through, and the session then waits by its depthTimeout.
    asked.movetimeMs = request.movetimeMs > 0 || request.depth > 0 ? request.movetimeMs : movetimeMs_;
    // The side to move's view.
    const bool redToMove = asked.start.redToMove == (asked.moves.size() % 2 == 0);
    external::ExternalEngine::InfoCallback onInfo;
    if (request.onIteration) {
        // Runs on the external engine's worker thread. Holding the request by reference works
        // because await keeps this call from returning before the report is in. Progress reports
        // have no best move yet, so the first move of the line stands in for it.
        onInfo = [&request, redToMove](const external::SearchReport& sofar) {
            if (!sofar.line.empty() && sofar.score.known) {
                external::SearchReport withMove = sofar;
                withMove.best = sofar.line.front();
                request.onIteration(reportOf(withMove, redToMove));
            }
        };
    }
    const external::SearchReport found = await(engine_.search(asked, std::move(onInfo)));
    if (!external::hasMove(found.status)) {
        // The request itself is at fault here, not the engine, so the error goes back to the
        // caller and the fallback is not asked.
        if (found.status == external::SearchStatus::BadRequest) {
            SearchReport report;
            report.error = found.problem;
            return report;
        }
        reportProblem(found.status, found.problem, "searches instead");
        return fallback_->searchPosition(request);
    }
    // The game is the searched position now, for the fallback too (a one-ply search sets
    // it up).
    lastProblem_.reset();
    // A later onHumanMove or generateMove continues from the searched position, not from the game
    // held before.
    start_ = asked.start;
    moves_ = asked.moves;
    SearchRequest setUp = request;
    // One ply with no time limit keeps this cheap; the result is dropped, since only the position
    // it leaves in the fallback matters.
    setUp.depth = 1;
    setUp.movetimeMs = 0;
    fallback_->searchPosition(setUp);
    return reportOf(found, redToMove);
}
