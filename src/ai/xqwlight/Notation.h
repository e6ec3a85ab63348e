#pragma once

#include "ai/xqwlight/Position.h"

#include <string>
#include <string_view>

namespace xqwlight {

// Sets the position from the placement and side fields of a xiangqi FEN (black's back
// rank first, red upper case, K A B/E N/H R C P; side w/r red, b black, missing = red).
// Used by the tests, the benchmarks and the book builder, which must not depend on the
// game library. False on malformed input or more than one king of a side (the position
// is then arbitrary).
bool SetupFen(PositionStruct& pos, std::string_view fen);

// Piece code of a FEN letter, 0 when it is none.
int PieceFromFenLetter(char letter);

// ICCS coordinates ("h2e2": files a-i from red's left, ranks 0-9 from red's back rank)
// to a move value; 0 when the text is not four such characters.
int MoveFromIccs(std::string_view text);
std::string IccsFromMove(int mv);

} // namespace xqwlight
