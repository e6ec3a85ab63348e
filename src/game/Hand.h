#pragma once

#include "engine/Types.h"
#include "game/PieceDelegate.h"

#include <memory>
#include <string>
#include <vector>

class HandDelegate;
class Piece;

// One side of the game. The hand owns its pieces (all of them, including one set aside by
// a trial capture), keeps them in lists by role, moves them instantly or with an
// animation, counts its consecutive checking moves and reports to its board controller.
class Hand : public PieceDelegate {
public:
    static std::unique_ptr<Hand> initWithInfo(int handPosition, int pieceColor);

    Hand(const Hand&) = delete;
    Hand& operator=(const Hand&) = delete;
    virtual ~Hand();

    // Creates the sixteen pieces of the start layout on the side's own ranks.
    void initBoardOnGameBegin();
    // Creates one piece of the hand's colour standing on (col, row); used to set up a
    // position other than the start.
    Piece* createPieceAt(int type, int col, int row);
    // Takes ownership and lists the piece by its role; its last cell becomes its cell.
    void addPiece(std::unique_ptr<Piece> piece);
    Piece* getPieceAtIndex(int index) const;
    int getTotalPiece() const;
    // Unlists the piece; with destroy it is deleted (its button leaves the board), without
    // it waits in lastRemovedPiece for undoRemovePiece. A piece not in the hand is ignored.
    void removePiece(Piece* piece, bool destroy);
    // Lists the set-aside piece again (at the end of the lists).
    void undoRemovePiece();
    void removeAllPiece();

    void onPieceSelected(Piece* piece) override;
    void onPieceCaught(Piece* piece) override;
    bool onPieceDragStarted(Piece* piece) override;
    void onPieceDragged(Piece* piece, rl::Vec2 at) override;
    void onPieceDropped(Piece* piece, rl::Vec2 at) override;
    void onPieceGetCaught(Piece* piece, bool destroy);

    rl::Vec2 getBoardPosition(int col, int row, float boardHeight) const;
    void setPiecePosition(Piece* piece, float boardHeight);
    // Places the piece on a new cell at once; nobody is told.
    void setPieceAtPos(int col, int row, Piece* piece);
    // instant: the delegate hears of the move at once and the button stays where it is
    // (trial moves); otherwise the move is animated and reported when it ends.
    void movePieceToPos(int col, int row, Piece* piece, bool instant);
    // Half a second for a distance of the board's height.
    void pieceMoveAnimation(Piece* piece, float boardHeight, float fromCol, float fromRow,
                            float toCol, float toRow);
    void updateSkin(int skin);
    bool isPieceInHouse(const Piece* piece) const;
    bool isPosInHouse(int row) const;
    void addKingAttackedFx();
    void addChessEffect(Piece* piece, const std::string& name);
    // Counts consecutive checks; the fifteenth in a row loses at once.
    void handAttack(bool gaveCheck);
    void disableAllPiecess();

    // The lists without copying, for the rule code's inner loops.
    const std::vector<Piece*>& pieceList() const { return piece_list; }
    const std::vector<Piece*>& attackerList() const { return attacker_list; }
    const std::vector<Piece*>& totList() const { return tot_list; }

    virtual std::vector<Piece*> getPiece_list() const { return piece_list; }
    virtual void setPiece_list(const std::vector<Piece*>& value) { piece_list = value; }
    virtual std::vector<Piece*> getAttacker_list() const { return attacker_list; }
    virtual void setAttacker_list(const std::vector<Piece*>& value) { attacker_list = value; }
    virtual std::vector<Piece*> getTot_list() const { return tot_list; }
    virtual void setTot_list(const std::vector<Piece*>& value) { tot_list = value; }
    virtual Piece* getKing() const { return king; }
    virtual void setKing(Piece* value) { king = value; }
    virtual Piece* getSelectedPiece() const { return selectedPiece; }
    virtual void setSelectedPiece(Piece* value) { selectedPiece = value; }
    virtual Piece* getLastRemovedPiece() const { return lastRemovedPiece; }
    virtual void setLastRemovedPiece(Piece* value) { lastRemovedPiece = value; }
    virtual std::vector<int> getYList() const { return yList; }
    virtual void setYList(const std::vector<int>& value) { yList = value; }
    virtual HandDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(HandDelegate* value) { delegate = value; }
    virtual int getHandPosition() const { return handPosition; }
    virtual void setHandPosition(int value) { handPosition = value; }
    virtual int getPieceColor() const { return pieceColor; }
    virtual void setPieceColor(int value) { pieceColor = value; }
    virtual int getBoardType() const { return boardType; }
    virtual void setBoardType(int value) { boardType = value; }
    virtual bool getIsAIHand() const { return isAIHand; }
    virtual void setIsAIHand(bool value) { isAIHand = value; }
    virtual float getBoardHeight() const { return boardHeight; }
    virtual void setBoardHeight(float value) { boardHeight = value; }
    virtual int getAttack() const { return attack; }
    virtual void setAttack(int value) { attack = value; }

private:
    Hand() = default;
    // Puts an owned piece into the lists by its role.
    void listPiece(Piece* piece);

    std::vector<std::unique_ptr<Piece>> owned;
    std::vector<Piece*> piece_list;
    std::vector<Piece*> attacker_list;
    std::vector<Piece*> tot_list;
    Piece* king = nullptr;
    Piece* selectedPiece = nullptr;
    Piece* lastRemovedPiece = nullptr;
    std::vector<int> yList;
    HandDelegate* delegate = nullptr;
    int handPosition = 0;
    int pieceColor = 0;
    int boardType = 1;
    bool isAIHand = false;
    float boardHeight = 0.0f;
    int attack = 0;
};
