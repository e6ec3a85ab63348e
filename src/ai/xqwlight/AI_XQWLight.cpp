/*
 * Passes the robot interface's calls on to the one shared engine, so a setting made through one
 * adapter affects the others. Game calls go through the XQWLight_* functions, while the stop flag,
 * the move time and position searches reach the engine instance directly.
 */
#include "ai/xqwlight/AI_XQWLight.h"

#include "ai/EngineMoveText.h"
#include "ai/xqwlight/Engine.h"
#include "ai/xqwlight/Notation.h"
#include "ai/xqwlight/PositionSearch.h"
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
    // Calling an empty std::function throws, so a lookup that was never installed is tested for
    // first.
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
    // The engine functions take column before row, so each pair is swapped here.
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
    // Only the pointer is kept, so the flag must outlive its use by the engine.
    xqwlight::XQWLightEngine().stop = stop;
}

void AI_XQWLight::setMoveTime(int ms) {
    xqwlight::Engine& engine = xqwlight::XQWLightEngine();
    // A negative time counts as 0, which also turns late-move reductions off again.
    engine.moveTimeMs = ms > 0 ? ms : 0;
    engine.reduceLateMoves = ms > 0;
    if (ms > 0) {
        engine.PrepareTimedSearch();
    }
}

SearchReport AI_XQWLight::searchPosition(const SearchRequest& request) {
    XQ_ENTER("virtual SearchReport AI_XQWLight::searchPosition(const SearchRequest &)");
    return xqwlight::SearchPosition(xqwlight::XQWLightEngine(), request);
}
