/*
 * Runs the robot interface on a private engine, turning row and column pairs into packed moves and
 * back. generateMove and onHumanMove both advance that engine's position, so they must be called
 * in the order of the game.
 */
#include "ai/xqwlight/AI_XQWLightAnalyst.h"

#include "ai/MoveCode.h"
#include "ai/xqwlight/Engine.h"
#include "ai/xqwlight/PositionSearch.h"

#include <algorithm>
#include <ctime>

AI_XQWLightAnalyst::AI_XQWLightAnalyst() : engine(std::make_unique<xqwlight::Engine>()) {
    engine->reduceLateMoves = true;
}

// Defined here because unique_ptr needs the complete Engine type to delete it, and the header only
// forward-declares it.
AI_XQWLightAnalyst::~AI_XQWLightAnalyst() = default;

int AI_XQWLightAnalyst::setDifficultyLevel(int level) {
    engine->maxDepth = std::clamp(level, 1, 10);
    return 0;
}

int AI_XQWLightAnalyst::initGame() {
    engine->InitGame(static_cast<std::uint32_t>(std::time(nullptr)));
    return 0;
}

int AI_XQWLightAnalyst::generateMove(int* r1, int* c1, int* r2, int* c2) {
    xqwlight::SearchLimits limits = engine->GameLimits();
    limits.useBook = false;
    const int mv = engine->Think(limits);
    const movecode::EngineMove m = movecode::decode(mv);
    *r1 = m.r1;
    *c1 = m.c1;
    *r2 = m.r2;
    *c2 = m.c2;
    // With 0 there is no move to make; the outputs have been written, but the position stays as it
    // is.
    if (mv != 0) {
        engine->position.MakeMove(mv);
    }
    return 0;
}

int AI_XQWLightAnalyst::onHumanMove(int r1, int c1, int r2, int c2) {
    // Coordinates off the board are dropped before encoding: row 10 changes nothing and still
    // returns 0.
    if (std::min({r1, c1, r2, c2}) < 0 || std::max(c1, c2) > 8 || std::max(r1, r2) > 9) {
        return 0;
    }
    const int mv = movecode::encode(r1, c1, r2, c2);
    if (engine->position.MovesOwnPiece(mv)) {
        engine->position.MakeMove(mv);
    }
    return 0;
}

std::string AI_XQWLightAnalyst::getInfo() {
    return "XQWLight analysis engine, written for Riverline\nSee docs/engines.md";
}

void AI_XQWLightAnalyst::setSearchStop(const std::atomic<bool>* stop) {
    engine->stop = stop;
}

SearchReport AI_XQWLightAnalyst::searchPosition(const SearchRequest& request) {
    return xqwlight::SearchPosition(*engine, request);
}
