#pragma once

#include "engine/Types.h"

#include <string>

// A screen that shows a board, as scripts and tests see it: the position on screen and the
// points a player would tap. The game, puzzle and handicap screens implement it; the script
// runner looks for it in the running scene. Main thread only.
class BoardOnScreen {
public:
    virtual ~BoardOnScreen() = default;

    // FEN of the pieces on screen, the side to move included.
    virtual std::string getBoardFen() const = 0;
    // Design point at the centre of a cell, named by the game's square (row 0 red's back
    // rank, column 0 red's left, as ICCS counts them, wherever red stands on screen).
    virtual rl::Vec2 getCellPoint(int col, int row) const = 0;
    // The cell of the piece whose suggestions are shown; false when no piece is selected.
    virtual bool getSelectedCell(int& col, int& row) const = 0;
    // True when the selected piece is offered the cell.
    virtual bool isCellOffered(int col, int row) const = 0;
};
