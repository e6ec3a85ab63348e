#pragma once

#include "ai/AIRobot.h"
#include "ai/Position.h"
#include "engine/Engine.h"
#include "game/BoardDelegate.h"
#include "game/BoardGrid.h"
#include "game/Cell.h"
#include "game/Fen.h"
#include "game/GameMode.h"
#include "game/HandDelegate.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Hand;
class Piece;

// One move of a move list: from and to, in the engine frame.
using BoardMove = std::array<Position, 2>;
using MoveList = std::vector<BoardMove>;

// The board controller: the board image, the two sides, the rules grid and the piece grid,
// and the legal-move map of the side whose moves were computed last.
//
// Every move, real or trial, reaches the board through onPieceMoveToPos, which first
// copies both grids into savedTypeGrid/savedPieceGrid; a trial move is undone with
// revertGameState. That record holds one level only: code that nests trials (a perft
// walk) parks it with holdTrial and puts it back with resumeTrial around the nested work.
//
// Board.cpp holds construction, the grids and the move bookkeeping; BoardRules.cpp the
// move rules; BoardTurnFlow.cpp the turn flow of a game (selection, suggestions, a finished
// move, the computer's moves, game over, undo, reset, skin); BoardSaveGame.cpp the saved
// game and the replay of move lists.
//
// Main thread only. In single-player mode the board owns the robot; the computer's move
// codes reach onMoveGeneratedByAI through the screen, never from the worker thread.
class Board : public HandDelegate {
public:
    // The board image of the skin; no hands until they are set up.
    static std::unique_ptr<Board> createWithSkin(int skin);

    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;
    virtual ~Board();

    // Both sides in the start layout, red at the bottom.
    void setUpStartPosition();
    // Sets up a game on the start layout (the scene has set gameMode and delegate first):
    // the first side from the user model, the robot and the computer's side in
    // single-player mode, the three marks.
    void addAllPlayerHands();
    // The same game on another position, the side to move going first; for tests and
    // tools (undo and reset still go back to the start layout). False, and nothing set up,
    // for a position setUpPosition refuses.
    bool addAllPlayerHands(const FenPosition& position);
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

    // Turn flow.
    void addSuggestPathWithPosVec(const CellList& cells, Piece* piece, Hand* hand);
    void addSuggestPathWithPos(int col, int row, Piece* piece, Hand* hand);
    void removeAllSuggestions();
    void onGameOver(Hand* winner);
    // Takes back two plies (one of each side) and replays the rest.
    void undoMove();
    // Both sides back on the start layout; moveList is kept, the legal-move map cleared.
    void resetBoard();
    void updateSkin(int skin);
    void updateAILevel();
    void stopRobot();
    void aiFirst();
    // True in single-player mode when the computer's side moved first: then engine rows
    // equal board rows.
    bool computerMovesFirst() const;

    // Saved games (four digits per move, a computer-first flag before them).
    void saveGame();
    bool loadSaveGame();
    void parseMoveList(const std::string& text);
    void loadMoveList(const MoveList& moves);
    // One replayed move in board rows, placed at once; finish hands the turn over.
    void onPieceMoveToPos(int fromCol, int fromRow, int toCol, int toRow, bool finish);

    const MoveList& getMoveList() const { return moveList; }
    Hand* getAiHand() const { return aiHand; }
    Hand* getFirstHand() const { return firstHand; }
    Hand* getSelectedHand() const { return selectedHand; }
    const CellList& getCurrentSuggestions() const { return currentSuggestions; }
    rl::Sprite* getFromMark() const { return fromMark; }
    rl::Sprite* getToMark() const { return toMark; }
    rl::Sprite* getSelectMark() const { return selectMark; }

    // HandDelegate.
    void onHandWin(Hand* hand) override;
    void onHandLoose(Hand* hand) override;
    void onPieceOfHandSelected(Hand* hand, Piece* piece) override;
    void onPieceMoveToPos(Hand* hand, Piece* piece, int fromCol, int fromRow, int toCol, int toRow,
                          bool animated) override;
    void onPieceStartToMove() override;

    // Called by the screen on the main thread with a code the robot delivered.
    virtual void onMoveGeneratedByAI(int code);
    virtual void onResetDoneByAI() {}
    virtual void onAIRobotStopped() {}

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
    virtual BoardDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(BoardDelegate* value) { delegate = value; }
    virtual GAME_MODE getGameMode() const { return gameMode; }
    virtual void setGameMode(GAME_MODE value) { gameMode = value; }
    virtual bool getIsAIMove1st() const { return isAIMove1st; }
    virtual void setIsAIMove1st(bool value) { isAIMove1st = value; }
    virtual AIRobot* getRobot() const { return robot.get(); }
    virtual void setRobot(std::unique_ptr<AIRobot> value) { robot = std::move(value); }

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
    void beginGame(Hand* first);
    rl::Sprite* addMark(const std::string& file, int z);
    // Shows a last-move mark at position and remembers its cell in the tag.
    void placeMark(rl::Sprite* mark, rl::Vec2 position, int col, int row);
    bool replayMoveList(const MoveList& moves, bool checkRules);
    bool isLegalReplayMove(Hand* mover, int fromCol, int fromRow, int toCol, int toRow);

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

    BoardDelegate* delegate = nullptr;
    GAME_MODE gameMode = MODE_SINGLE_PLAYER;
    bool isAIMove1st = false;
    std::unique_ptr<AIRobot> robot;
    Hand* aiHand = nullptr;
    Hand* firstHand = nullptr;
    Hand* selectedHand = nullptr;
    CellList currentSuggestions;
    // Children of the board image.
    rl::Sprite* fromMark = nullptr;
    rl::Sprite* toMark = nullptr;
    rl::Sprite* selectMark = nullptr;
    MoveList moveList;
    // A real move is animating: the side to move has not changed yet.
    bool pieceMoving = false;
};
