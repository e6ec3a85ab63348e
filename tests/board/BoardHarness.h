#pragma once

#include "TempDir.h"
#include "ai/AIRobotDelegate.h"
#include "data/UserModel.h"
#include "engine/Engine.h"
#include "game/Board.h"
#include "game/BoardDelegate.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// What a game screen sees of its board and robot, kept as state a test reads. Computer
// moves arrive on the robot's worker thread and wait in a queue, as on the game screen.
class RecordingScreen : public BoardDelegate, public AIRobotDelegate {
public:
    void onPlayerWin(const std::string& message, const std::string& eventKey) override;
    void onPlayerMoved(bool bottomMoved) override;
    void updateUndoBtn(bool enabled) override { undoEnabled = enabled; }
    void onRuleWarning(const std::string& caption) override { ruleWarning = caption; }
    void onMoveGeneratedByAI(int code) override;
    void onResetDoneByAI() override {}
    void onAIRobotStopped() override {}

    // The next computer move code; nullopt when none arrives within a generous bound.
    std::optional<int> takeComputerMove();
    bool hasPendingComputerMove();

    std::string winMessage;
    std::string winKey;
    std::string ruleWarning;
    int movesShown = 0;
    bool lastMoverWasBottom = false;
    bool undoEnabled = false;

private:
    std::mutex queueMutex;
    std::condition_variable queueChanged;
    std::deque<int> pending;
};

// A headless board on a running scene: a fresh data folder, the user model at its
// defaults, frames stepped with a fixed dt.
class BoardHarness : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A board of the mode on the start layout (or the position), wired to the screen.
    Board& makeBoard(GAME_MODE mode, int skin = 1);
    Board& makeBoard(GAME_MODE mode, const FenPosition& position);
    void frames(int count);
    // Plays an ICCS move (the game's squares) as a player would: tap the piece, tap its suggestion, let the
    // move animate. False when the board refuses it.
    bool play(const std::string& iccs);
    // Waits for the computer's code and applies it as the screen's frame update does.
    // Returns the code, or nullopt when none came.
    std::optional<int> answer();
    // The ICCS text (the game's squares) of a move code in this board's frame.
    std::string codeToIccs(int code) const;
    // Is the code's move one the rules allow the side to move?
    bool isLegalCode(int code) const;
    int legalMoveCount() const;

    rl::test::TempDir dataDir{"riverline-board"};
    RecordingScreen screen;
    rl::Ptr<rl::Scene> scene;
    std::unique_ptr<Board> board;
};
