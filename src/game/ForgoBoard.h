#pragma once

#include "game/PuzzleBoard.h"

#include <memory>
#include <string>

// The board controller of the handicap screen: the player (red, bottom) against the
// computer (green, top) from the start position with the forgone pieces taken off. It is
// the puzzle board with other answers to its hooks:
// - the setup is the handicap presets of the content database, one per forgone piece in
//   the order they were forgone, replayed as one list;
// - the robot plays at the player's stored level (updateAILevel), not the puzzle level;
// - a game in which nobody has moved is stored as the empty string (a resumed game keeps
//   its stored moves until one is made), and the game lives in the user model's
//   forgoGameStr;
// - the end of a game touches no puzzle progress; its event counts the forgone pieces;
// - stopping the robot also discards the stored game;
// - a handicap game is a game: the game's judge ends it (repetition, perpetual check and
//   chase, 120 plies without a capture, bare material) and warns one repetition before a
//   ruling, and the puzzles' sixty quiet moves do not apply.
//
// The forgo string and the stored game are input: a forgo string that is not a valid
// choice is no handicap and cleared; a stored game that does not replay onto the current
// setup is none and cleared.
//
// Main thread only.
class ForgoBoard : public PuzzleBoard {
public:
    static std::unique_ptr<ForgoBoard> createWithSkin(int skin);

    void saveGame() override;
    bool loadSaveGame() override;
    void resetBoard() override;
    void updateAILevel() override;
    void aiFirst() override;
    void stopRobot() override;
    bool judgesByRules() const override { return true; }
    // The plies played after the setup (restored ones included).
    int pliesPlayed() const;

protected:
    ForgoBoard() = default;

    std::string setupMoves() const override;
    std::string storedGame() const override;
    void storeGame(const std::string& text) override;
    GAME_MODE storedGameMode() const override { return MODE_FORGO; }
    GameResult recordResult(Hand* winner) override;
    // As the puzzle board without its quiet-moves draw: the judge's move limit rules.
    void onMoveCompleted(const MoveRecord& move) override;
    // The position alone: the setup takes pieces off by moves no rule allows.
    SearchRequest drawSearchRequest() const override;

private:
    // True once a stored game was replayed onto this board: its moves are the player's
    // and are stored again even before a move is made here.
    bool resumed = false;
};
