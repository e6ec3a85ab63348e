#include "ai/xqwlight/AI_XQWLight.h"

#include "ai/EngineMoveText.h"
#include "ai/xqwlight/Engine.h"
#include "ai/xqwlight/Notation.h"
#include "ai/xqwlight/XQWLight.h"
#include "log/Log.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {
AI_XQWLight::AssetLookup& assetLookup() {
    static AI_XQWLight::AssetLookup lookup;
    return lookup;
}
} // namespace

void AI_XQWLight::setAssetLookup(AssetLookup lookup) {
    assetLookup() = std::move(lookup);
}

std::unique_ptr<AI_XQWLight> AI_XQWLight::init() {
    auto engine = std::make_unique<AI_XQWLight>();
    XQWLight_init_engine(3);
    return engine;
}

std::string AI_XQWLight::findAsset(const std::string& name) {
    return assetLookup() ? assetLookup()(name) : std::string();
}

int AI_XQWLight::setDifficultyLevel(int level) {
    XQ_ENTER("int AI_XQWLight::setDifficultyLevel(int)");
    XQWLight_init_engine(std::clamp(level, 1, 10));
    return 0;
}

int AI_XQWLight::initGame() {
    XQ_ENTER("int AI_XQWLight::initGame()");
    XQWLight_init_game();
    XQWLight_load_book(findAsset("BOOK.DAT").c_str());
    return 0;
}

int AI_XQWLight::generateMove(int* r1, int* c1, int* r2, int* c2) {
    XQWLight_generate_move(c1, r1, c2, r2);
    return 0;
}

int AI_XQWLight::onHumanMove(int r1, int c1, int r2, int c2) {
    XQWLight_on_human_move(c1, r1, c2, r2);
    return 0;
}

std::string AI_XQWLight::getInfo() {
    return "XQWLight search engine, written for Riverline\nSee docs/engines.md";
}

void AI_XQWLight::setSearchStop(const std::atomic<bool>* stop) {
    xqwlight::XQWLightEngine().stop = stop;
}

SearchReport AI_XQWLight::searchPosition(const SearchRequest& request) {
    XQ_ENTER("virtual SearchReport AI_XQWLight::searchPosition(const SearchRequest &)");
    xqwlight::Engine& engine = xqwlight::XQWLightEngine();
    xqwlight::PositionStruct& pos = engine.position;
    SearchReport report;
    if (!xqwlight::SetupFen(pos, request.fen)) {
        report.error = "the position cannot be set up: " + request.fen;
        return report;
    }
    for (const Move& move : request.moves) {
        const int mv = xqwlight::MoveFromIccs(enginetext::iccsOf(move));
        if (mv == 0 || !pos.LegalAndSafe(mv) || !pos.MakeMove(mv)) {
            report.error = "illegal move " + enginetext::iccsOf(move);
            return report;
        }
    }
    xqwlight::SearchLimits limits;
    limits.maxDepth =
        request.depth > 0 ? std::min(request.depth, xqwlight::MAX_PLY - 1) : engine.maxDepth;
    limits.clock = xqwlight::SearchClockKind::Wall;
    limits.budgetMicros =
        request.movetimeMs > 0 ? std::int64_t{request.movetimeMs} * 1000 : INT64_MAX;
    limits.hardMicros = request.movetimeMs > 0 ? std::int64_t{request.movetimeMs} * 1000 : 0;
    limits.useBook = false;
    limits.stop = engine.stop;
    limits.onIteration = [&report](const xqwlight::IterationInfo& info) {
        report.depth = info.depth;
        report.scoreCp = info.score;
        // Mate scores count plies from the root; the report counts moves.
        report.mateIn.reset();
        if (info.score > xqwlight::WIN_SCORE) {
            report.mateIn = (xqwlight::MATE_SCORE - info.score + 1) / 2;
        } else if (info.score < -xqwlight::WIN_SCORE) {
            report.mateIn = -(xqwlight::MATE_SCORE + info.score) / 2;
        }
        report.line.clear();
        for (int mv : info.pv) {
            report.line.push_back(enginetext::moveOfIccs(xqwlight::IccsFromMove(mv)));
        }
    };
    const int mv = engine.Think(limits);
    if (mv != 0 && pos.LegalAndSafe(mv)) {
        report.best = enginetext::moveOfIccs(xqwlight::IccsFromMove(mv));
        if (report.line.empty() || report.line.front() != report.best) {
            report.line = {report.best};
        }
    }
    return report;
}
