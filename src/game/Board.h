#pragma once

#include "engine/Engine.h"
#include "game/BoardGrid.h"
#include "game/Cell.h"
#include "game/Fen.h"
#include "game/HandDelegate.h"

#include <map>
#include <memory>
#include <string>

class Hand;
class Piece;

// The board controller: the board image, the two sides, the rules grid and the piece grid,
// and the legal-move map of the side whose moves were computed last.
//
// Every move, real or trial, reaches the board through onPieceMoveToPos, which first
// copies both grids into savedTypeGrid/savedPieceGrid; a trial move is undone with
// revertGameState. That record holds one level only: code that nests trials (a perft
// walk) parks it with holdTrial and puts it back with resumeTrial around the nested work.
//
// Board.cpp holds construction, the grids and the move bookkeeping; BoardRules.cpp the
// move rules; BoardTurnFlow.cpp what a finished real move sets off.
class Board : public HandDelegate {
public:
    // The board image of the skin; no hands until they are set up.
    static std::unique_ptr<Board> createWithSkin(int skin);

    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;
    virtual ~Board();

    // Both sides in the start layout, red at the bottom.
    void setUpStartPosition();
    // Both sides on the cells of the position, red at the bottom. Refuses (false, board
    // unchanged) a position with a cell value outside 0-14 or a side without exactly one
    // general.
    bool setUpPosition(const FenPosition& position);
    // The pieces on the board as a position, with the given side to move.
    FenPosition toFenPosition(bool redToMove) const;
    // Places every piece of the hand on its cell, adds its button to the board image and
    // writes it into both grids.
    void addPieceFromHand(Hand* hand);

    float getBoardHeight() const;
    float getBoardWidth() const;
    Hand* getBottomHand() const { return bottomHand.get(); }
    Hand* getTopHand() const { return topHand.get(); }
    Hand* getOtherHand(const Hand* hand) const;
    const std::map<Piece*, CellList>& getLegalMoves() const { return legalMoves; }

    // HandDelegate.
    void onHandWin(Hand* hand) override;
    void onHandLoose(Hand* hand) override;
    void onPieceOfHandSelected(Hand* hand, Piece* piece) override;
    void onPieceMoveToPos(Hand* hand, Piece* piece, int fromCol, int fromRow, int toCol, int toRow,
                          bool animated) override;
    void onPieceStartToMove() override;

    // Move rules.
    CellList getPieceAvailableMoves(Hand* hand, Piece* piece);
    CellList sortAvailableMoves(Hand* hand, Piece* piece, const CellList& moves);
    bool checkCanMove(Hand* hand);
    bool isPlayerKingAttacked(Hand* hand);
    bool isEnemyKingAttacked(Hand* hand, Piece* piece);
    bool checkAttackedAfterPieceMoved(Hand* hand, Piece* piece);
    bool checkPlayerKingBeforeMove(Hand* hand, Piece* piece, int col, int row);
    void revertGameState(Hand* hand, Piece* piece);
    bool isPhaoGridAvailable(int col, int row, const Piece* cannon) const;
    bool isPhaoCatchOtherPiece(int col, int row, const Piece* cannon) const;
    bool isGridAvailable(int col, int row, const Piece* piece) const;
    bool isCatchEnemyAtPos(int col, int row, const Piece* piece) const;
    bool isEnemyKingAtGrid(int col, int row, const Piece* piece, Hand* hand) const;
    int getPieceTypeAtGrid(int col, int row) const;
    Piece* getPieceAdGrid(int col, int row) const;

    // The undo record of one trial move, parked while deeper trials reuse the board's own.
    struct TrialState {
        TypeGrid typeGrid;
        PieceGrid pieceGrid;
        Piece* bottomRemoved;
        Piece* topRemoved;
        Piece* piece;
        int lastX;
        int lastY;
    };
    // Call right after a trial move of piece; clears the hands' set-aside pieces so that
    // nested reverts leave them alone.
    TrialState holdTrial(Piece* piece);
    // Call after the nested trials, before revertGameState of the held move.
    void resumeTrial(const TrialState& state);

    virtual const std::string& getImage() const { return image; }
    virtual void setImage(const std::string& value) { image = value; }
    virtual rl::Sprite* getSprite() const { return sprite.get(); }
    virtual void setSprite(rl::Sprite* value) { sprite = rl::Ptr<rl::Sprite>(value); }
    virtual int getSkin() const { return skin; }
    virtual void setSkin(int value) { skin = value; }
    virtual float getPieceOffset() const { return pieceOffset; }
    virtual void setPieceOffset(float value) { pieceOffset = value; }

private:
    Board() = default;
    // Empty grids and two empty hands: red at the bottom, green at the top.
    void createHands();
    void clearGrids();
    // Destinations of the piece by its movement rules, without the heap.
    void generateMoves(Hand* hand, const Piece* piece, CellBuffer& out) const;
    void generateCannonMoves(const Piece* cannon, CellBuffer& out) const;
    // Keeps the cells whose trial move leaves the hand's general safe, in order.
    void filterLegal(Hand* hand, Piece* piece, const Cell* begin, const Cell* end, CellList& out);
    // Does any destination of the piece hold the other colour's general?
    bool attacksEnemyKing(Hand* hand, const Piece* piece) const;
    // A finished real move: check, the consecutive-check count, the other side's turn.
    void completeMove(Hand* hand, Piece* piece, int fromCol, int fromRow, int toCol, int toRow,
                      bool captured);

    std::string image;
    rl::Ptr<rl::Sprite> sprite;
    int skin = 1;
    float pieceOffset = 0.0f;

    std::unique_ptr<Hand> bottomHand;
    std::unique_ptr<Hand> topHand;
    TypeGrid typeGrid{};
    PieceGrid pieceGrid{};
    TypeGrid savedTypeGrid{};
    PieceGrid savedPieceGrid{};
    std::map<Piece*, CellList> legalMoves;
};
