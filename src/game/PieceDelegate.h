#pragma once

class Piece;

// What a piece tells its hand. Never owned by the piece.
class PieceDelegate {
public:
    virtual void onPieceSelected(Piece* piece) = 0;
    virtual void onPieceCaught(Piece* piece) = 0;

protected:
    ~PieceDelegate() = default;
};
