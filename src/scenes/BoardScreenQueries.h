#pragma once

#include "engine/Types.h"

#include <string>

class Board;

// What a screen answers about the board it shows (BoardOnScreen), computed from any board
// controller, so that the game, puzzle and handicap screens give the same answers.
namespace boardscreen {

// Red is to move when the legal-move map holds red pieces; when it is empty (the game is
// over) the caller's record of the last turn decides.
bool isRedToMove(const Board& board, bool redHadTheTurn);
std::string boardFen(const Board& board, bool redHadTheTurn);
rl::Vec2 cellPoint(const Board& board, int col, int row);
bool selectedCell(const Board& board, int& col, int& row);
bool isCellOffered(const Board& board, int col, int row);

} // namespace boardscreen
