/*
 * Carries one search request from its position text to a finished report. The engine's own
 * position is set up and advanced through the request's moves, the request is turned into search
 * limits, and a callback rewrites the report as iterations finish. A bad position or move returns
 * early with the error text set and no best move.
 */
#include "ai/xqwlight/PositionSearch.h"

#include "ai/EngineMoveText.h"
#include "ai/xqwlight/Notation.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace xqwlight {

SearchReport SearchPosition(Engine& engine, const SearchRequest& request) {
    PositionStruct& pos = engine.position;
    SearchReport report;
    if (!SetupFen(pos, request.fen)) {
        report.error = "the position cannot be set up: " + request.fen;
        return report;
    }
    for (const ::Move& move : request.moves) {
        const int mv = MoveFromIccs(enginetext::iccsOf(move));
        // LegalAndSafe comes first because MakeMove by itself rejects only moves that leave the
        // king attacked.
        if (mv == 0 || !pos.LegalAndSafe(mv) || !pos.MakeMove(mv)) {
            report.error = "illegal move " + enginetext::iccsOf(move);
            return report;
        }
    }
    SearchLimits limits;
    limits.maxDepth =
        request.depth > 0 ? std::min(request.depth, MAX_PLY - 1) : engine.maxDepth;
    limits.clock = SearchClockKind::Wall;
    limits.budgetMicros =
        request.movetimeMs > 0 ? std::int64_t{request.movetimeMs} * 1000 : INT64_MAX;
    // 0 switches the hard limit off, so without a movetime neither time limit ends the search.
    limits.hardMicros = request.movetimeMs > 0 ? std::int64_t{request.movetimeMs} * 1000 : 0;
    limits.maxNodes = request.maxNodes;
    limits.useBook = false;
    limits.stop = engine.stop;
    limits.reduceLateMoves = engine.reduceLateMoves;
    limits.timedSearch =
        engine.reduceLateMoves && IsTimedSearch(request.movetimeMs > 0, request.depth);
    limits.onIteration = [&report, &request](const IterationInfo& info) {
        report.depth = info.depth;
        report.scoreCp = info.score;
        // Mate scores count plies from the root; the report counts moves.
        report.mateIn.reset();
        // A mate at ply 3 scores 9997: (10000 - 9997 + 1) / 2 = 2 moves.
        if (info.score > WIN_SCORE) {
            report.mateIn = (MATE_SCORE - info.score + 1) / 2;
        } else if (info.score < -WIN_SCORE) {
            // Being mated at ply 2 scores -9998: -(10000 - 9998) / 2 = -1.
            report.mateIn = -(MATE_SCORE + info.score) / 2;
        }
        report.line.clear();
        for (int mv : info.pv) {
            report.line.push_back(enginetext::moveOfIccs(IccsFromMove(mv)));
        }
        if (request.onIteration && !report.line.empty()) {
            // Only the copy gets a best move; report.best stays unset until Think has answered.
            SearchReport sofar = report;
            sofar.best = report.line.front();
            request.onIteration(sofar);
        }
    };
    const int mv = engine.Think(limits);
    if (mv != 0 && pos.LegalAndSafe(mv)) {
        report.best = enginetext::moveOfIccs(IccsFromMove(mv));
        // With no reported line, or one that starts with another move, the line shrinks to the
        // answer alone, so it begins with best.
        if (report.line.empty() || report.line.front() != report.best) {
            report.line = {report.best};
        }
    }
    return report;
}

} // namespace xqwlight
