#pragma once

#include "game/Board.h"
#include "game/SetupGame.h"

#include <memory>

// The board of a game that starts from a position the player set up: both sides on the
// set-up cells, the side to move there going first, and either two players or the
// computer on the side the person did not choose. Undo and replay go back to the set-up
// position, and the game is stored as a SetupGame (the user model's set-up game string),
// never in the saved-game strings of the ordinary games.
//
// The computer's moves come from position searches of the robot (the start FEN and the
// moves since, at the stored level); each best move reaches the screen's move queue as a
// move code, as a game move would. Engine frame of the move list and the codes: the
// person's, whoever moved first. Main thread only, like Board.
class SetupBoard : public Board {
public:
    // The board of the stored set-up game; null when none is stored or it cannot be read.
    static std::unique_ptr<SetupBoard> createStored(int skin);
    static std::unique_ptr<SetupBoard> createWithSkin(int skin, SetupGame game);

    ~SetupBoard() override;

    const SetupGame& getSetupGame() const { return setup; }

    using Board::onPieceMoveToPos;
    void addAllPlayerHands() override;
    bool computerMovesFirst() const override { return false; }
    void saveGame() override;
    // Replays the stored moves by the rules (an unplayable list is dropped: the game starts
    // again from its position) and asks the computer when it is to move. Always true.
    bool loadSaveGame() override;
    void clearSavedGame() override;
    void undoMove() override;
    void aiFirst() override;
    void onPieceMoveToPos(int fromCol, int fromRow, int toCol, int toRow, bool finish) override;

    // The computer plays the side to move now.
    bool isComputerToMove() const;
    // The side to move is the one of the screen's left avatar: the person's against the
    // computer, red with two players.
    bool isLeftSideToMove() const;

protected:
    void onMoveCompleted(const MoveRecord& move) override;
    void placeStartPieces() override;
    // Every search starts from the position: the robot's own game is never followed.
    void replayRobotGame() override {}

private:
    explicit SetupBoard(SetupGame game);
    void askComputer();
    void store();

    SetupGame setup;
};
