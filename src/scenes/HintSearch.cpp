/*
 * Runs hint searches on an analyst created on first use, and ties each answer to the FEN it was
 * asked for.
 */
#include "scenes/HintSearch.h"

#include "game/StoredRobot.h"
#include "log/Log.h"

bool HintSearch::ask(const Game& game) {
    const std::string fen = game.fen();
    if (isSearching() && fen == askedFen) {
        return false;
    }
    if (!analyst) {
        analyst = createStoredAnalyst();
    }
    SearchRequest request;
    // The position alone: a board's setup need not be reachable by moves from its start.
    request.fen = fen;
    request.depth = kMaxDepth;
    request.movetimeMs = kMoveTimeMs;
    askedFen = fen;
    analyst->request(std::move(request));
    return true;
}

std::optional<Move> HintSearch::poll(const Game& game) {
    if (!analyst) {
        return std::nullopt;
    }
    const std::optional<SearchReport> report = analyst->takeReport();
    if (!report) {
        return std::nullopt;
    }
    if (!report->error.empty()) {
        XQLOG("hint: %s", report->error.c_str());
    }
    // The report has already been taken, so one that fails here is gone and not counted. Comparing
    // positions drops a late answer even if nobody called cancel() after the move.
    if (report->best == Move::none() || game.fen() != askedFen) {
        return std::nullopt;
    }
    ++hintsUsed;
    return report->best;
}

void HintSearch::cancel() {
    if (analyst) {
        analyst->cancel();
    }
}
