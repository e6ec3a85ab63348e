#pragma once

#include "game/Fen.h"
#include "game/Move.h"

#include <string>
#include <vector>

// The legal moves of a FEN position and the position after one, for the notations and the
// records. Red is the bottom side (rows 0-4), black ("green" on the board) the top side.
namespace notation {

// Every legal move of the side to move, in the rules core's grid and generation order.
std::vector<Move> legalMoves(const FenPosition& position);
bool isLegal(const FenPosition& position, Move move);
// Moves the piece and passes the turn; the move is not checked.
void play(FenPosition& position, Move move);

// Whether a record may start from the position: one general per side inside its palace
// and the side that is not to move not in check (its general could be taken). False and a
// message naming the fault otherwise.
bool checkStartPosition(const FenPosition& position, std::string& error);

} // namespace notation
