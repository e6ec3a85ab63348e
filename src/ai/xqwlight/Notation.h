#pragma once

#include "ai/xqwlight/Position.h"

#include <string>
#include <string_view>

namespace xqwlight {

// Sets the position from a xiangqi FEN read by the game's FEN reader (game/Fen.h: side w
// red, b black, missing = red). False, the position untouched, on anything that reader
// refuses.
bool SetupFen(PositionStruct& pos, std::string_view fen);

// Piece code of a FEN letter, 0 when it is none.
int PieceFromFenLetter(char letter);

// ICCS coordinates ("h2e2", read by game/Iccs.h) to a move value; 0 when the text is not
// four such characters.
int MoveFromIccs(std::string_view text);
std::string IccsFromMove(int mv);

} // namespace xqwlight
