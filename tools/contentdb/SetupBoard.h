#pragma once

#include "game/Fen.h"

#include <string>
#include <string_view>
#include <vector>

// The bookkeeping the content builder needs to write setup move lists: a rules grid
// (FenPosition cells, board rows, red at row 0), the safety test every setup position must
// pass, and a checked replay of a move list.
//
// Setups are replayed without rule checks but fed to both engines, so each position of a
// setup must be one the engines take in their stride: neither general attacked and the
// generals not facing, by the game's own rules (the rules core). Around each general a
// margin beyond the rules is kept free as well (an advisor or elephant next to it, a
// soldier beside it on either bank, the other general on its row), so that a setup that
// passes is quiet under any reading of the rules.
namespace contentdb {

using Cells = decltype(FenPosition::cells);

struct SetupMove {
    int fromRow, fromCol, toRow, toCol; // board rows
};

// Both generals on the board, neither attacked, not facing each other.
bool isQuiet(const Cells& cells);

// Four digits per move: column, engine row (9 - board row), column, engine row.
std::string toMoveList(const std::vector<SetupMove>& moves);
bool parseMoveList(std::string_view text, std::vector<SetupMove>& moves);

// Replays a setup on `cells`: moves alternate red, green, ..., end with green, each goes to an
// empty cell or takes a piece of the other colour, every position after a move is quiet.
// Returns false with the fault in `error` (cells then as far as replayed).
bool replaySetup(Cells& cells, std::string_view moves, std::string& error);

Cells startCells();

} // namespace contentdb
