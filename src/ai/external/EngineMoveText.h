#pragma once

#include "game/Move.h"

#include <optional>
#include <string>
#include <string_view>

namespace external {

// How an engine numbers the ranks in its move text. Files are always a-i from red's left;
// ranks count from red's back rank, from 0 (the ICCS coordinates most xiangqi engines
// use: "h2e2") or from 1 (engines that play many variants on a chess-like board, which
// announce a UCI_Variant option: "h3e3", "a10a9").
enum class RankBase { Zero, One };

// The move in the engine's text, or nullopt when the text is no move in that numbering.
// The "no move" answers "(none)" and "0000" give Move::none().
std::optional<Move> parseEngineMove(std::string_view text, RankBase base);
std::string formatEngineMove(const Move& move, RankBase base);

} // namespace external
