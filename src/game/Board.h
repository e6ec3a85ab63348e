#pragma once

#include "ai/AIRobot.h"
#include "ai/MoveCode.h"
#include "ai/Position.h"
#include "data/GameMode.h"
#include "engine/Engine.h"
#include "game/BoardDelegate.h"
#include "game/BoardGrid.h"
#include "game/Cell.h"
#include "game/Fen.h"
#include "game/Game.h"
#include "game/HandDelegate.h"
#include "game/LegalMoveMap.h"
#include "game/Rules.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Hand;
class Piece;

// The piece grid: the non-owning piece on each cell of the game's position, [row][col].
using PieceGrid = std::array<std::array<Piece*, BOARD_COLS>, BOARD_ROWS>;

// The engine frame and its conversion live with the move code.
using movecode::toBoardRow;
using movecode::toEngineRow;

// One move of a move list: from and to, in the engine frame.
using BoardMove = std::array<Position, 2>;
using MoveList = std::vector<BoardMove>;

// The board controller: the board image, the two sides, the piece grid and the legal-move
// map of the side whose moves were computed last, over the game it shows (Game: the
// position, the side to move, the plies with their captures and checks).
//
// The rules are the rules core's, on the game's position: every rule question asks the
// game's core, and the legal filter makes and takes back its trial moves on the core, never
// through the hands. Hands, pieces, suggestions and marks only show what the game holds: a
// move reaches the game first (onPieceMoveToPos), then the pieces follow it.
//
// Board.cpp holds construction, the grids and the move bookkeeping; BoardRules.cpp the
// rule queries; BoardTurnFlow.cpp the turn flow of a game (selection, suggestions, a
// finished move, the computer's moves, game over, undo, reset, skin); BoardGameEnd.cpp the
// end of a game by the game's judge, by resignation or agreement, and the judge's warning;
// BoardSaveGame.cpp the saved game and the replay of move lists.
//
// Boards built on this one (the puzzle and handicap boards) reuse selection, suggestions,
// marks, the rule queries, the check test and its effect, the grid update and capture, and
// change what differs through these virtual hooks:
// - addAllPlayerHands: fixed sides (setUpStartPosition, setUpComputer, createMarks and
//   setFirstHand are the parts to combine);
// - computerMovesFirst: the engine frame of move lists and computer moves;
// - hasComputerOpponent: whether reset, undo, level changes and the end of a game involve
//   the robot (Board: single-player mode only);
// - onMoveLanded / onMoveCompleted: a finished real move, before the check test and after
//   the turn has passed (Board: sound, screen, marks, move list, robot; a draw rule or a
//   move counter goes here; playMoveSound, notifyMoved, markMove, recordMove and
//   syncRobot are its parts);
// - onPieceMoveToPos (replay form) and loadMoveList: the setup replay (replayPlace is the
//   shared grid update);
// - undoMove, resetBoard (restoreStartLayout is the shared part, placeStartPieces its
//   start): an undo floor, their own traces, another start position;
// - saveGame, loadSaveGame, clearSavedGame: the saved-string format (moveListDigits,
//   parseMoveList);
// - onGameOver, onHandWin, onHandLoose: what the end of a game does;
// - updateSkin (redrawsSuggestionsOnSkinChange, replacesMarksOnSkinChange), updateAILevel,
//   stopRobot, aiFirst;
// - writesBoardLog: whether the shared turn flow writes Board's log lines;
// - replayRobotGame: how the robot follows the game again after a position search.
// A derived board is made like createWithSkin does: construct, then initWithSkin.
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

    // Both sides in the start layout, red at the bottom (or, with redAtTop, at the top).
    void setUpStartPosition(bool redAtTop = false);
    // Sets up a game on the start layout (the scene has set gameMode and delegate first):
    // the first side from the user model, the robot and the computer's side in
    // single-player mode, the three marks. Red moves first: a computer that opens the game
    // plays red, at the top.
    virtual void addAllPlayerHands();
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
    // writes it into the piece grid and the game's position.
    void addPieceFromHand(Hand* hand);
    // The game on the board: its position, side to move and plies.
    const Game& getGame() const { return game; }
    bool isRedToMove() const { return game.redToMove(); }

    // Board cells and the game's squares. The board's cells are where the pieces stand on
    // screen (row 0 the bottom hand's back rank); the game's squares count from red's back
    // rank and red's left, as FEN, ICCS and the notations do. With red at the top (a game
    // the computer opens: it plays red) one is the other turned round, row 9 - r and
    // column 8 - c; otherwise they are the same.
    bool isRedAtTop() const { return redAtTop; }
    Cell toGameCell(Cell boardCell) const;
    Cell toBoardCell(Cell gameCell) const { return toGameCell(gameCell); }
    Move toGameMove(const Move& boardMove) const;
    Move toBoardMove(const Move& gameMove) const { return toGameMove(gameMove); }
    // The side of a colour.
    Hand* handOf(int color) const;

    float getBoardHeight() const;
    float getBoardWidth() const;
    Hand* getBottomHand() const { return bottomHand.get(); }
    Hand* getTopHand() const { return topHand.get(); }
    Hand* getOtherHand(const Hand* hand) const;
    const LegalMoveMap& getLegalMoves() const { return legalMoves; }

    // Turn flow.
    void addSuggestPathWithPosVec(const CellList& cells, Piece* piece, Hand* hand);
    void addSuggestPathWithPos(int col, int row, Piece* piece, Hand* hand);
    void removeAllSuggestions();
    virtual void onGameOver(Hand* winner);
    // The side resigns, or both sides agree a draw: the game ends with the reason on the
    // screen ("Red resigned", "Draw agreed"). Nothing on a finished game.
    void resign(int color);
    void agreeDraw();
    // Asks the computer, by a search of the position now, whether it takes a draw: false
    // (nothing asked) without a computer, on a finished game or while the computer is to
    // move; otherwise the search's report goes to onReport on the robot's worker thread,
    // and the player's pieces wait until onComputerSearchAnswered.
    bool askComputerForDraw(AIRobot::ReportCallback onReport);
    // The search has answered (main thread): the robot's game is set back to the board's
    // moves, as an undo sets it (the search left the engine on the searched position, in
    // its own frame), and the player may move again.
    void onComputerSearchAnswered();
    // Whether the game's judge may end the game (repetition, the move limit, bare
    // material) and warns before a ruling. Board: yes; the puzzle boards keep their own
    // rule.
    virtual bool judgesByRules() const { return true; }
    // Takes back two plies (one of each side) and replays the rest.
    virtual void undoMove();
    // Both sides back on the start layout; moveList is kept, the legal-move map cleared.
    virtual void resetBoard();
    virtual void updateSkin(int skin);
    virtual void updateAILevel();
    virtual void stopRobot();
    virtual void aiFirst();
    // True in single-player mode when the computer's side moved first: then engine rows
    // equal board rows.
    virtual bool computerMovesFirst() const;

    // Saved games (four digits per move, a computer-first flag before them).
    virtual void saveGame();
    virtual bool loadSaveGame();
    // Forgets the stored game of the board's mode and commits the user model.
    virtual void clearSavedGame();
    void parseMoveList(const std::string& text);
    virtual void loadMoveList(const MoveList& moves);
    // One replayed move in board rows, placed at once; finish hands the turn over.
    virtual void onPieceMoveToPos(int fromCol, int fromRow, int toCol, int toRow, bool finish);

    // Shows a suggested move (the game's squares) with the last-move marks on its from-cell and
    // to-cell, named kHintFromName and kHintToName until the next move's marks replace
    // them. Ignored off the board or before the marks exist.
    void showHint(const Move& move);
    static constexpr const char* kHintFromName = "HINT_FROM";
    static constexpr const char* kHintToName = "HINT_TO";

    const MoveList& getMoveList() const { return moveList; }
    // Whether moves were played in this game (a resumed game has some); a board replaying
    // a set-up before the first move leaves those out.
    virtual bool hasPlayedMoves() const { return !moveList.empty(); }
    Hand* getAiHand() const { return aiHand; }
    Hand* getFirstHand() const { return firstHand; }
    Hand* getSelectedHand() const { return selectedHand; }
    const CellList& getCurrentSuggestions() const { return currentSuggestions; }
    rl::Sprite* getFromMark() const { return fromMark; }
    rl::Sprite* getToMark() const { return toMark; }
    rl::Sprite* getSelectMark() const { return selectMark; }
    rl::Sprite* getHoverMark() const { return hoverMark; }
    rl::Sprite* getCheckMark() const { return checkMark; }

    // The pointer on the board (BoardPointer.cpp). A tap on a movable piece selects it, a
    // tap on the selected piece, on an empty cell, on a piece that cannot move or outside
    // the board deselects; a piece can also be dragged to one of its targets, and a drop
    // anywhere else puts it back.
    // The selected piece, or null.
    Piece* getSelectedPiece() const { return selectedPiece; }
    // The selection and its suggestions go; nothing else changes.
    void deselect();
    // The piece may be picked up now: its side is to move, it has a move and takes touches.
    bool isMovable(const Piece* piece) const;
    // The cell within half a cell's spacing of a point of the board image (its node space).
    std::optional<Cell> cellAt(rl::Vec2 local) const;
    // The pointer is at `at` (design coordinates): a movable piece there shows the hover mark.
    void hoverAt(rl::Vec2 at);
    // The general of the side to move stays marked while it is in check.
    void refreshCheckMark();

    // HandDelegate.
    void onHandWin(Hand* hand) override;
    void onHandLoose(Hand* hand) override;
    void onPieceOfHandSelected(Hand* hand, Piece* piece) override;
    void onPieceMoveToPos(Hand* hand, Piece* piece, int fromCol, int fromRow, int toCol, int toRow,
                          bool animated) override;
    void onPieceStartToMove() override;
    bool onPieceOfHandDragStarted(Hand* hand, Piece* piece) override;
    void onPieceOfHandDragged(Hand* hand, Piece* piece, rl::Vec2 at) override;
    void onPieceOfHandDropped(Hand* hand, Piece* piece, rl::Vec2 at) override;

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
    int getPieceTypeAtGrid(int col, int row) const;
    Piece* getPieceAdGrid(int col, int row) const;

    // The rules core loaded with the position on the board.
    Rules makeRules() const;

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
    // A board that keeps saved sides starts a single-player game that has a saved game with
    // the first mover that game was played with, whatever the setting says now; the setting
    // applies to the next new game. Otherwise (the default) a saved game for the other
    // first mover is discarded.
    void setKeepsSavedSides(bool keeps) { keepsSavedSides = keeps; }
    virtual AIRobot* getRobot() const { return robot.get(); }
    virtual void setRobot(std::unique_ptr<AIRobot> value) { robot = std::move(value); }

protected:
    Board() = default;
    // What createWithSkin sets up: skin, board image, piece offset, empty grids.
    void initWithSkin(int skin);
    // Nothing may be played any more (a finished game).
    void clearLegalMoves() { legalMoves.clear(); }

    // A finished real move, in board cells.
    struct MoveRecord {
        Hand* mover;
        Piece* piece;
        int fromCol, fromRow, toCol, toRow;
        bool captured;
    };
    // Whether the robot takes part in reset, undo, level changes and game over.
    virtual bool hasComputerOpponent() const;
    // A real move has landed on the grids; nothing else has happened yet.
    virtual void onMoveLanded(const MoveRecord&) {}
    // A real move after which the game goes on (the other side can move).
    virtual void onMoveCompleted(const MoveRecord& move);
    virtual bool redrawsSuggestionsOnSkinChange() const { return true; }
    // Whether the shared turn flow (selection, suggestions, move completion, the
    // computer's moves, skin changes) writes Board's own log lines.
    virtual bool writesBoardLog() const { return true; }
    virtual bool replacesMarksOnSkinChange() const;

    // Parts for the hooks.
    void playMoveSound(bool captured);
    // The screen hears of the move (onPlayerMoved, updateUndoBtn(true)).
    void notifyMoved(Hand* mover);
    void markMove(const MoveRecord& move);
    // Appends the move in the engine frame and returns it.
    BoardMove recordMove(const MoveRecord& move);
    // The human's move goes to the robot, which is asked for its answer.
    void syncRobot(const BoardMove& move);
    // The start layout again: grids, both hands, marks hidden, the computer's pieces
    // disabled; the robot is not touched.
    void restoreStartLayout();
    // The pieces restoreStartLayout puts on the emptied hands and grids (Board: the start
    // layout; a board that starts elsewhere places its own start).
    virtual void placeStartPieces();
    // Creates each side's pieces of the position on its emptied hand and on the grids.
    void placePiecesOf(const FenPosition& position);
    // The grid update and capture of one replayed move; the moved piece, or null when the
    // origin cell is empty.
    Piece* replayPlace(int fromCol, int fromRow, int toCol, int toRow);
    // The computer's side (its pieces disabled) and a robot without a delegate.
    void setUpComputer(Hand* computerHand);
    void createMarks();
    // The side that moves first; before any ply it is also the game's side to move.
    void setFirstHand(Hand* hand);
    MoveList& editMoveList() { return moveList; }
    // Four digits per move: column, engine row, column, engine row.
    std::string moveListDigits() const;
    // Shows a last-move mark at position and remembers its cell in the tag.
    void placeMark(rl::Sprite* mark, rl::Vec2 position, int col, int row);
    bool replayMoveList(const MoveList& moves, bool checkRules);
    // After a real move: a ruling of the game's judge ends the game (true).
    bool endByRuling();
    // The judge's warning (or none) goes to the screen.
    void showRuleWarning();
    // The end of a game not by the move rules: winner -1 for a draw.
    void finishGame(const std::string& message, int winner);
    // The search a draw offer asks of the robot (Board: the start position and every ply, so
    // the engine knows the repetitions; a board whose setup is not played by the rules asks
    // for the position alone).
    virtual SearchRequest drawSearchRequest() const;
    // The robot's game set back to the board's moves after a position search (Board: from
    // the start layout; a board whose robot only searches positions has nothing to set).
    virtual void replayRobotGame();

private:
    // Empty grids and two empty hands: red at the bottom and green at the top, or the other
    // way round.
    void createHands(bool redOnTop);
    void clearGrids();
    // The game starts again from the pieces on the piece grid, with the given side to move.
    void resetGame(bool redToMove);
    // The game's rules core.
    Rules& currentRules() { return game.rules(); }
    // A finished real move: check, the consecutive-check count, the other side's turn.
    void completeMove(const MoveRecord& move);
    void beginGame(Hand* first);
    // Whether the computer moves first in the game this board sets up (single player).
    bool computerFirstForThisGame() const;
    rl::Sprite* addMark(const std::string& file, int z);
    bool isLegalReplayMove(Hand* mover, int fromCol, int fromRow, int toCol, int toRow);

    std::string image;
    rl::Ptr<rl::Sprite> sprite;
    int skin = 1;
    float pieceOffset = 0.0f;

    std::unique_ptr<Hand> bottomHand;
    std::unique_ptr<Hand> topHand;
    Game game;
    PieceGrid pieceGrid{};
    LegalMoveMap legalMoves;

    BoardDelegate* delegate = nullptr;
    GAME_MODE gameMode = MODE_SINGLE_PLAYER;
    bool isAIMove1st = false;
    bool keepsSavedSides = false;
    bool redAtTop = false;
    std::unique_ptr<AIRobot> robot;
    Hand* aiHand = nullptr;
    Hand* firstHand = nullptr;
    Hand* selectedHand = nullptr;
    CellList currentSuggestions;
    // A position search of the robot is out (a draw offer): the player's pieces wait.
    bool computerSearchPending = false;
    // Children of the board image.
    rl::Sprite* fromMark = nullptr;
    rl::Sprite* toMark = nullptr;
    rl::Sprite* selectMark = nullptr;
    rl::Sprite* hoverMark = nullptr;
    rl::Sprite* checkMark = nullptr;
    // The piece whose suggestions are shown; cleared with them.
    Piece* selectedPiece = nullptr;
    MoveList moveList;
    // A real move is animating: the side to move has not changed yet.
    bool pieceMoving = false;
};
