#pragma once

#include "engine/Types.h"

class Piece;

// What a piece tells its hand. Never owned by the piece.
class PieceDelegate {
public:
    // A tap on the piece (pressed and released without dragging it).
    virtual void onPieceSelected(Piece* piece) = 0;
    virtual void onPieceCaught(Piece* piece) = 0;
    // The pointer pressed on the piece went further than a tap may: true when the piece
    // may be dragged (it is then selected); the drag's moves and drop follow only then.
    virtual bool onPieceDragStarted(Piece*) { return false; }
    // The dragged piece is under the pointer at `at` (design coordinates).
    virtual void onPieceDragged(Piece*, rl::Vec2 /*at*/) {}
    // The dragged piece was let go at `at`.
    virtual void onPieceDropped(Piece*, rl::Vec2 /*at*/) {}

protected:
    ~PieceDelegate() = default;
};
