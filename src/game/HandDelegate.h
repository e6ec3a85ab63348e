#pragma once

#include "engine/Types.h"

class Hand;
class Piece;

// What a hand tells its board controller. Never owned by the hand.
class HandDelegate {
public:
    virtual void onHandWin(Hand* hand) = 0;
    virtual void onHandLoose(Hand* hand) = 0;
    virtual void onPieceOfHandSelected(Hand* hand, Piece* piece) = 0;
    // The piece now stands on (toCol, toRow). animated is true for a real move shown with
    // an animation, false for an instant move (trial moves and replays).
    virtual void onPieceMoveToPos(Hand* hand, Piece* piece, int fromCol, int fromRow, int toCol,
                                  int toRow, bool animated) = 0;
    // An animated move is about to begin.
    virtual void onPieceStartToMove() = 0;
    // A drag of one of the hand's pieces (see PieceDelegate); a board without dragging
    // refuses it.
    virtual bool onPieceOfHandDragStarted(Hand*, Piece*) { return false; }
    virtual void onPieceOfHandDragged(Hand*, Piece*, rl::Vec2 /*at*/) {}
    virtual void onPieceOfHandDropped(Hand*, Piece*, rl::Vec2 /*at*/) {}

protected:
    ~HandDelegate() = default;
};
