/*
 * Lets a game drive one shared engine through plain functions that take and return ints and
 * pointers. Each call fetches the same Engine object, so the depth, search time, book and position
 * set by one call are what the next one works on. Board coordinates are turned into a packed move
 * code on the way in and back again on the way out. Moves from the player and from the search both
 * end in MakeMove on that one position.
 */
#include "ai/xqwlight/XQWLight.h"

#include "ai/MoveCode.h"
#include "ai/xqwlight/Engine.h"
#include "log/Log.h"

#include <ctime>

using xqwlight::Engine;
using xqwlight::XQWLightEngine;

namespace {
// The move last handed to the engine from outside or chosen by it.
int bestMove = 0;

bool onBoard(int c, int r) {
    return c >= 0 && c <= 8 && r >= 0 && r <= 9;
}
} // namespace

void XQWLight_init_engine(int depth) {
    // A depth of 64 or more is ignored, and the earlier maxDepth stays in force.
    if (depth < 64) {
        XQWLightEngine().maxDepth = depth;
    }
}

int XQWLight_init_game() {
    return XQWLightEngine().InitGame(static_cast<std::uint32_t>(std::time(nullptr)));
}

void XQWLight_load_book(const char* path) {
    XQWLightEngine().book.Load(path, true);
}

int XQWLight_generate_move(int* c1, int* r1, int* c2, int* r2) {
    Engine& engine = XQWLightEngine();
    bestMove = engine.Think(engine.GameLimits());
    // The coordinates are written even when no move was found, so the caller must check the return
    // value before using them.
    XQWLight_move2frame(static_cast<unsigned>(bestMove), c1, r1, c2, r2);
    XQLOG("XQWLight: move %d, %llu nodes", bestMove,
          static_cast<unsigned long long>(engine.LastNodes()));
    // Thinking leaves the position as it was, so the chosen move is played here; 0 means no move
    // and is never passed on.
    return bestMove != 0 && engine.position.MakeMove(bestMove);
}

int XQWLight_on_human_move(int c1, int r1, int c2, int r2) {
    xqwlight::PositionStruct& pos = XQWLightEngine().position;
    if (!onBoard(c1, r1) || !onBoard(c2, r2)) {
        return 0;
    }
    bestMove = XQWLight_frame2move(c1, r1, c2, r2);
    // Ownership is tested first, so a move that fails it returns 0 with the board untouched.
    return pos.MovesOwnPiece(bestMove) ? pos.MakeMove(bestMove) : 0;
}

void XQWLight_set_search_time(int seconds) {
    XQWLightEngine().searchSeconds = seconds;
}

int XQWLight_generate_move_from(int square, int* moves) {
    return XQWLightEngine().position.GenerateMovesFrom(square, moves, 0);
}

int XQWLight_is_legal_move(int move) {
    return XQWLightEngine().position.LegalAndSafe(move);
}

int XQWLight_make_move(int move, int* captured) {
    xqwlight::PositionStruct& pos = XQWLightEngine().position;
    bestMove = move;
    return pos.MovesOwnPiece(move) ? pos.MakeMove(move, captured) : 0;
}

int XQWLight_rep_status(int count, int* value) {
    const xqwlight::PositionStruct& pos = XQWLightEngine().position;
    const int status = pos.RepStatus(count);
    // The value is written only for a nonzero status; otherwise the caller's variable keeps its
    // old content.
    if (status != 0 && value != nullptr) {
        *value = pos.RepetitionValue(status);
    }
    return status;
}

int XQWLight_is_mate() {
    return XQWLightEngine().position.IsMate();
}
int XQWLight_get_nMoveNum() {
    return XQWLightEngine().position.nMoveNum;
}
int XQWLight_get_sdPlayer() {
    return XQWLightEngine().position.sdPlayer;
}

int XQWLight_frame2move(int c1, int r1, int c2, int r2) {
    // The order swaps here: callers give column then row, the encoder takes row then column.
    return movecode::encode(r1, c1, r2, c2);
}

void XQWLight_move2frame(unsigned move, int* c1, int* r1, int* c2, int* r2) {
    const movecode::EngineMove m = movecode::decode(static_cast<int>(move));
    *c1 = m.c1;
    *r1 = m.r1;
    *c2 = m.c2;
    *r2 = m.r2;
}
