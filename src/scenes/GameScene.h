#pragma once

#include "data/MyGamesStore.h"
#include "scenes/PlayScene.h"

#include <memory>
#include <string>

class AnalysisPanel;
class Board;

// The screen of single-player and two-player games: the board, the controls at the top
// (undo, replay, home), two avatars with their thinking clocks and the ring that marks the
// side to move, the first-game tutorial, and the paced hand-over of the computer's moves
// (the parts it shares with the puzzle screen live in PlayScene).
//
// Threads: the robot's worker thread hands its moves straight to the queue of pending
// moves (the robot's delegate), which the per-frame update drains on the main thread, one
// code at least 0.4 s after the previous one. Everything else is main thread. The board
// (and with it the robot) goes before the queue, so a late worker never finds it gone.
class GameScene : public PlayScene {
public:
    static constexpr float kAIMovePacing = 0.4f;

    // A scene holding one GameScene named "MAIN_SCENE_LAYER".
    static rl::Ptr<rl::Scene> createScene();
    // "_" + level name + "_HUMAN_FIRST" or "_AI_FIRST"; a level outside 0-8 reads as EASY.
    static std::string levelEventSuffix(int aiLevel, bool aiFirst);

    GameScene();
    bool init() override;
    void onEnterTransitionDidFinish() override;

    // GameSaver.
    void saveGame() override;
    bool isPlainGameScreen() const override { return true; }

    // BoardDelegate.
    void onPlayerWin(const std::string& message, const std::string& eventKey) override;

    // AIRobotDelegate; onMoveGeneratedByAI queues the code like the robot does.
    void onMoveGeneratedByAI(int code) override;
    void onResetDoneByAI() override;
    void onAIRobotStopped() override;

    Board* getBoard() const { return board.get(); }
    // The analysis under the board of a two-player game; null in a game against the computer.
    AnalysisPanel* getAnalysisPanel() const { return analysisPanel; }

protected:
    ~GameScene() override;

    Board& shownBoard() const override { return *board; }
    void layOutPanelExtras(float centreX, float width, float top) override;
    void layOutBandExtras(float centreY) override;
    bool offersGameEnd() const override { return true; }
    void offerComputerDraw() override;
    rl::Ptr<rl::Scene> createFreshScreen() const override { return createScene(); }
    void onRightAvatar() override;
    // Two players may go on from a position under review: the game is stored as its first
    // moves and the screen opens again on it (not a set-up game, which is stored apart).
    bool offersPlayFromHere() const override;
    void playFromHere(std::size_t plies) override;
    // The hint, and the analysis toggle, bar and texts.
    std::vector<const rl::Node*> recordPanelGuests() const override;

    // A new game replaces this one: a game with moves that has not ended is kept as
    // abandoned.
    void onNewGameChosen() override;
    // Ctrl+N is the replay control.
    void onNewGameKey() override { onReplay(); }

private:
    // Keeps the game on the board in "My games" once (a finished game, or an abandoned one
    // with at least one move).
    void keepGame(GameOutcome outcome);
    void buildControls();
    void undoMove();
    void onReplay();
    void onHome();

    std::unique_ptr<Board> board;
    AnalysisPanel* analysisPanel = nullptr;
    bool gameKept = false;
};
