#pragma once

#include "game/Fen.h"
#include "game/Move.h"
#include "notation/Notation.h"

#include <optional>
#include <string>
#include <string_view>

// Reads a move of a position written in one notation (UTF-8), everything MoveWriter
// writes and the common variants people type:
// - WXF: letters K A E (or B) H (or N) R C P in either case; `.` or `=` for a sideways
//   move; the place of a piece before the letter (+R+1, -C.5, 2P.4) or, for two, after it
//   (R++1, C-.5); a soldier on one of two crowded files as +P7.6 or +7.6.
// - Vietnamese: Tg S T X P M B; places t g s after the letter (Xt.1, Bg-4) or + - 1-5
//   before it.
// - Chinese: simplified and traditional characters (车/車/俥, 马/馬/傌, 炮/砲/包, 相/象,
//   仕/士, 帅/帥/将/將, 兵/卒; 进/進; 后/後), Chinese numerals, ASCII or full-width digits
//   for either side; places 前 中 后 and 一-五; the two-file form 前七平六 (or 前兵七平六).
// - ICCS: h2e2 in either case, also with a dash (H2-E2).
// Full-width letters, digits and signs read as their ASCII forms; surrounding spaces are
// ignored. Reading is strict: text that is no move of the notation, a move that is not
// legal, or one that fits more than one legal move is refused with a message naming it.
namespace notation {

std::optional<Move> readMove(const FenPosition& position, std::string_view text,
                             Notation notation, std::string& error);

} // namespace notation
