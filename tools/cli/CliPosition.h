#pragma once

#include "game/Board.h"
#include "game/Fen.h"

#include <memory>
#include <string>

class Hand;

namespace cli {

// "startpos" or a FEN; false and a message on a malformed FEN.
bool readPosition(const std::string& text, FenPosition& position, std::string& error);

// A board (no window needed) holding the position, and the side to move on it.
struct BoardPosition {
    std::unique_ptr<Board> board;
    Hand* toMove = nullptr;
};
BoardPosition setUpBoard(const FenPosition& position);

} // namespace cli
