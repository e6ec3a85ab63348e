#pragma once

#include "game/Board.h"
#include "game/Fen.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

class Hand;

namespace cli {

// "startpos" or a FEN whose placement passes the policy (game/PositionPolicy.h); false and a
// message naming the fault otherwise. Every command and the UCI engines read positions
// through it.
bool readPlayablePosition(const std::string& text, FenPosition& position, std::string& error);

// The same for a command's argument: on failure writes "bad FEN: ..." to err (the caller
// then exits with 2).
std::optional<FenPosition> readPositionArgument(const std::string& text, std::ostream& err);

// A board (no window needed) holding the position, and the side to move on it.
struct BoardPosition {
    std::unique_ptr<Board> board;
    Hand* toMove = nullptr;
};
BoardPosition setUpBoard(const FenPosition& position);

} // namespace cli
