#pragma once

#include "game/Fen.h"
#include "game/Move.h"
#include "notation/Notation.h"

#include <string>
#include <vector>

// Writes a move of a position in one notation (UTF-8). A piece that shares its file with
// another of its kind is named by its place, front to back: two as + / - (WXF), t / s
// (Vietnamese), 前 / 后 (Chinese); three soldiers as 1 2 3 (WXF), t g s (Vietnamese),
// 前 中 后 (Chinese); four or five as 1-5 (WXF, Vietnamese) and 一-五 (Chinese). When two
// or more files hold several of the mover's soldiers, the file follows the place:
// +P7.6, Bt7-6, 前七平六. Advisors and elephants are always named by file.
namespace notation {

// The empty string when the move is not legal in the position.
std::string writeMove(const FenPosition& position, Move move, Notation notation);
// Each move of a game from its start, written in the position it was played in (a move
// list's entries). Stops before the first move that is not legal.
std::vector<std::string> writeMoves(const FenPosition& start, const std::vector<Move>& moves,
                                    Notation notation);

} // namespace notation
