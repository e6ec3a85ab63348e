/*
 * Answers rules questions about one game through exported functions that forward to a single
 * position, built on first use. Referee_init_game restarts that game, Referee_make_move advances
 * it, and the other calls answer from the resulting state.
 */
#include "ai/referee/Referee.h"

#include "ai/xqwlight/EngineRandom.h"
#include "ai/xqwlight/Position.h"
#include "ai/xqwlight/Zobrist.h"

#include <ctime>

namespace {
// The referee's own copy of the state; the rule code is the engine's PositionStruct.
struct RefereeState {
    // position is bound to tables, so tables must stay declared before it.
    RefereeState() : position(tables) {
        tables.Fill();
        position.Startup();
    }
    xqwlight::ZobristTables tables;
    xqwlight::PositionStruct position;
    xqwlight::EngineRandom random;
};

RefereeState& referee() {
    static RefereeState state;
    return state;
}

xqwlight::PositionStruct& position() {
    return referee().position;
}
} // namespace

int Referee_init_game() {
    RefereeState& state = referee();
    state.random.Seed(static_cast<std::uint32_t>(std::time(nullptr)));
    state.tables.Fill();
    return state.position.Startup();
}

int Referee_generate_move_from(int square, int* moves) {
    return position().GenerateMovesFrom(square, moves, 0);
}

int Referee_is_legal_move(int move) {
    return position().LegalAndSafe(move);
}

int Referee_make_move(int move, int* captured) {
    xqwlight::PositionStruct& pos = position();
    // A move that fails the ownership test returns 0 before MakeMove runs, leaving captured
    // untouched.
    return pos.MovesOwnPiece(move) ? pos.MakeMove(move, captured) : 0;
}

int Referee_rep_status(int count, int* value) {
    const xqwlight::PositionStruct& pos = position();
    const int status = pos.RepStatus(count);
    // When the status is 0 the caller's value is left as it was.
    if (status != 0 && value != nullptr) {
        *value = pos.RepetitionValue(status);
    }
    return status;
}

int Referee_is_checked() {
    return position().Checked();
}
int Referee_is_mate() {
    return position().IsMate();
}
int Referee_get_nMoveNum() {
    // The position counts from 1, so a fresh game gives 1 - 1 = 0.
    return position().nMoveNum - 1;
}
int Referee_get_sdPlayer() {
    return position().sdPlayer;
}
