#pragma once

#include "notation/GameRecord.h"
#include "notation/Notation.h"

#include <string>
#include <string_view>
#include <vector>

// Game records in PGN as xiangqi programs exchange them (UTF-8).
//
// Reading: any number of games, each a tag section ([Name "value"], backslash escapes)
// and its move text. The FEN tag sets the start, the Format tag names the notation of the
// moves ("ICCS", "WXF", "Chinese", "Vietnamese"); without one the notation is the first
// of those four in which every move of the game reads. Move numbers ("12.", "12...",
// also glued to the move), annotation marks (!, ?), NAGs ($1), comments ({...} and ; to
// the end of the line), variations ((...), nested) and % escape lines are read and
// skipped; a result (1-0, 0-1, 1/2-1/2, *) ends the game, else the Result tag gives it.
// A fault anywhere refuses the whole text: no game, and a message naming the game and,
// for a move, its number, side and text.
//
// Writing: the tags Event, Site, Date, Round, Red, Black and Result first ("?" for those
// a record lacks), its other tags, FEN for a set-up start, Format, then the numbered
// moves in the notation, wrapped at 80 columns, and the result.
namespace notation {

bool readPgn(std::string_view text, std::vector<GameRecord>& games, std::string& error);

std::string writePgn(const GameRecord& game, Notation notation);
// The games one after another, a blank line between them.
std::string writePgn(const std::vector<GameRecord>& games, Notation notation);

} // namespace notation
