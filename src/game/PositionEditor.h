#pragma once

#include "game/Cell.h"
#include "game/Fen.h"

#include <string>

// The position a player sets up before a game: the pieces on the cells, the side to move
// and what each side's tray still holds (the pieces of a kind a side starts with, less
// those on the board). Whether a game may start from it is checkReachable's answer.
// No nodes; the editor screen shows it.
class PositionEditor {
public:
    // The bare board: the red general on e0, the black one on d9 (not facing), red to move.
    PositionEditor();

    const FenPosition& position() const { return position_; }
    // UNIQUE_PIECE_TYPE on the cell, EMPTY_GRID for none or a cell off the board.
    int at(Cell cell) const;
    bool redToMove() const { return position_.redToMove; }
    // How many pieces of the identity are left in its tray (0 when the board holds as
    // many or more).
    int left(int unique) const;

    // Puts a piece of the identity from its tray on the cell; a piece standing there goes
    // back to its tray. False (nothing changed) when the tray has none left or the cell is
    // off the board.
    bool place(int unique, Cell cell);
    // Moves the piece on `from` to `to`; a piece standing there goes back to its tray.
    // False when `from` is empty, either cell is off the board or they are the same.
    bool move(Cell from, Cell to);
    // Takes the piece on the cell off the board; false when there is none.
    bool remove(Cell cell);

    // Back to the bare board (the side to move stays).
    void clear();
    // The start layout, red to move.
    void startPosition();
    // Turns the position round: every piece to the cell opposite it, of the other colour,
    // and the move passes to the other side, so the same game is seen from the other side.
    void flip();
    void setRedToMove(bool red) { position_.redToMove = red; }
    // Takes any position FEN can spell (whether a game may start from it is asked
    // separately). False and the reader's message otherwise; nothing changed then.
    bool load(const std::string& fen, std::string& error);

    std::string fen() const { return toFen(position_); }
    // True when a game may start from the position (checkReachable, and the side to move
    // has a legal move); false and the reason otherwise.
    bool check(std::string& reason) const;

private:
    int onBoard(int unique) const;

    FenPosition position_{};
};
