#pragma once

#include "engine/Types.h"

#include <string>

class Board;

// What a screen answers about the board it shows (BoardOnScreen), computed from any board
// controller, so that the game, puzzle and handicap screens give the same answers.
namespace boardscreen {

// The FEN of the game on the board; its side to move is the game's (after the last move of
// a finished game, the side that could not go on).
std::string boardFen(const Board& board);
rl::Vec2 cellPoint(const Board& board, int col, int row);
bool selectedCell(const Board& board, int& col, int& row);
bool isCellOffered(const Board& board, int col, int row);

} // namespace boardscreen
