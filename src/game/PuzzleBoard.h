#pragma once

#include "game/Board.h"

#include <memory>
#include <string>

// The board controller of the puzzle screen. It plays exactly as Board (selection,
// suggestions, marks, rules, check, capture, the fifteen-check loss) and differs in what
// the hooks let it change:
// - the position is the current puzzle's setup, a move list from the content database
//   replayed onto the start position; the robot is told every setup move;
// - the sides are fixed: the player is red at the bottom, the computer green at the top,
//   played by a robot the board always owns, at the puzzle level whatever the player's
//   level setting; rows always convert as when the player moves first;
// - sixty consecutive moves without a capture (both sides counted) draw;
// - undo never takes back a setup move or a move restored from a saved game;
// - a win marks the puzzle solved, makes the next one current (wrapping after the last)
//   and fetches it ahead of need once per board;
// - the game in progress is stored as the setup and the moves played, four digits a move,
//   with no first-mover digit.
//
// A stored game is input: one that is malformed, not built on the current puzzle's setup,
// or holds a move the rules refuse is treated as none and cleared.
//
// Main thread only; the fetch ahead runs on a detached thread that touches only the
// content database.
class PuzzleBoard : public Board {
public:
    // A game ends in a draw after this many consecutive moves without a capture.
    static constexpr int QUIET_MOVES_DRAW = 60;

    static std::unique_ptr<PuzzleBoard> createWithSkin(int skin);

    void addAllPlayerHands() override;
    // A puzzle keeps its own rule of sixty quiet moves; the game's judge does not end it.
    bool judgesByRules() const override { return false; }
    // The current puzzle's setup appended to the move list.
    void loadPuzzleFromDB();
    // The setup on the board, the player to move.
    void loadPuzzle();
    void saveGame() override;
    bool loadSaveGame() override;
    void undoMove() override;
    void resetBoard() override;
    void onGameOver(Hand* winner) override;
    void onDraw();
    void aiFirst() override;
    void updateAILevel() override {}
    void stopRobot() override;
    // Asks the database for the setup of the current puzzle on a detached thread.
    static void cacheNextPuzzle(int index);

    // The replay step: places the piece without a rule check, tells the robot; the last
    // move hands the turn over and sets the marks (the origin mark only once a move was
    // made on this board).
    void onPieceMoveToPos(int fromCol, int fromRow, int toCol, int toRow, bool isLast) override;
    using Board::onPieceMoveToPos;
    void onHandWin(Hand* hand) override;

    AIRobot* getGreenRobot() const { return getRobot(); }
    int getMovesPlayed() const { return movesPlayed; }
    // How many of the game's first plies are the setup (the record of the game starts
    // after them).
    std::size_t getSetupPlies() const { return setupPlies; }
    bool hasPlayedMoves() const override { return movesPlayed > 0; }
    bool isOver() const { return gameOver; }

    virtual bool getIsRedTurn() const { return isRedTurn; }
    virtual void setIsRedTurn(bool value) { isRedTurn = value; }
    virtual bool getIsFirstMove() const { return isFirstMove; }
    virtual void setIsFirstMove(bool value) { isFirstMove = value; }
    virtual int getNoCatch() const { return noCatch; }
    virtual void setNoCatch(int value) { noCatch = value; }

protected:
    PuzzleBoard() = default;

    bool computerMovesFirst() const override { return false; }
    bool hasComputerOpponent() const override { return getRobot() != nullptr; }
    void onMoveLanded(const MoveRecord& move) override;
    void onMoveCompleted(const MoveRecord& move) override;
    bool redrawsSuggestionsOnSkinChange() const override { return false; }
    bool replacesMarksOnSkinChange() const override { return true; }
    // The shared turn flow writes none of Board's lines here.
    bool writesBoardLog() const override { return false; }

    // Hooks for a board built on this one (the handicap board): where the setup comes
    // from, where the game is stored, and what the end of a game records.
    virtual std::string setupMoves() const;
    virtual std::string storedGame() const;
    virtual void storeGame(const std::string& text);
    // The mode whose stored game is cleared when it does not replay.
    virtual GAME_MODE storedGameMode() const { return MODE_PUZZLE; }
    struct GameResult {
        std::string message;
        std::string eventName;
    };
    virtual GameResult recordResult(Hand* winner);

private:
    // Replays the stored game when it is well formed, starts with the setup and its moves
    // after the setup are legal ones from red's turn; false otherwise.
    bool restoreStoredGame(const std::string& stored, const std::string& setup);
    // setupMoves when it is whole groups of four digits, otherwise none.
    std::string checkedSetup() const;
    // The last move of the list ended on a red piece: the computer is to move.
    bool redMovedLast() const;

    bool isRedTurn = true;
    bool isFirstMove = true;
    int noCatch = 0;
    int movesPlayed = 0;
    std::size_t setupPlies = 0;
    // Set at the end of a game (a win, a loss or a draw): nothing more is stored or asked
    // of the robot.
    bool gameOver = false;
};
