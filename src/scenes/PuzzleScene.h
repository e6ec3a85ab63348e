#pragma once

#include "data/GameMode.h"
#include "scenes/PlayScene.h"

#include <functional>
#include <memory>
#include <string>

class PuzzleBoard;
class UserModel;

// The screen on which the player solves the current endgame puzzle against the computer:
// the puzzle board, five controls (next puzzle, chooser, undo, replay, home), the two
// avatars with their clocks and the thinking ring, under the board the goal ("Red to move and
// win") and the puzzle counter, the
// first-game tap hint, the pause and game-over pop-ups. A tap above the board slides the
// controls off the top and back.
//
// The computer's moves arrive on the robot's worker thread and wait in pendingAIMoves; the
// per-frame update shows one no sooner than 0.25 s after the previous one and stops when
// the game ends. Next puzzle, replay and new game each build a new screen and board.
//
// The game is saved by the home and chooser controls, by the pause pop-up's Menu and
// Setting, and (only once a move was made here) when the app goes to the background.
//
// A screen built on this one (the handicap screen) changes the protected hooks: its board,
// its two outer controls, the counter, what becoming active adds, the start event.
class PuzzleScene : public PlayScene {
public:
    // Seconds between two computer moves shown.
    static constexpr float AI_MOVE_PACING = 0.25f;

    // A scene holding one new puzzle screen named "MAIN_SCENE_LAYER".
    static rl::Ptr<rl::Scene> createScene();

    PuzzleScene();
    bool init() override;
    void onEnterTransitionDidFinish() override;

    // GameSaver: stores the game only once a move was made on this screen.
    void saveGame() override;
    void undoMove();

    // BoardDelegate.
    void onPlayerWin(const std::string& message, const std::string& eventName) override;
    void onPlayerMoved(bool bottomMoved) override;
    void updateUndoBtn(bool enabled) override;
    // AIRobotDelegate; onMoveGeneratedByAI runs on the robot's thread and only queues.
    void onMoveGeneratedByAI(int code) override;
    void onResetDoneByAI() override;
    void onAIRobotStopped() override;

    // The controls' actions, as their buttons run them.
    void onNextPuzzle();
    // The handicap screen's replay discards its own stored game instead of the puzzle's.
    virtual void onReplay();
    void onChooser();
    void onHome();

    PuzzleBoard* getBoard() const { return board.get(); }
    rl::Label* getPuzzleCounterLabel() const { return puzzleCounterLabel; }
    rl::Label* getGoalLabel() const { return goalLabel; }
    // The goal line under the board (translated through the content database).
    static constexpr const char* kGoalText = "Red to move and win";

    virtual bool getGameStarted() const { return gameStarted; }
    virtual void setGameStarted(bool value) { gameStarted = value; }

protected:
    ~PuzzleScene() override;

    // A scene holding one new screen of type S, initialised and named "MAIN_SCENE_LAYER".
    template <class S> static rl::Ptr<rl::Scene> sceneHolding() {
        auto scene = rl::Scene::create();
        auto layer = rl::makeRef<S>();
        layer->init();
        scene->addChild(layer.get(), 0, GameSaver::kMainLayerName);
        return scene;
    }

    Board& shownBoard() const override;
    // The puzzle's setup comes before the record.
    std::size_t recordSetupPlies() const override;
    // Portrait: under the goal line and the counter.
    rl::Rect recordArea() const override;
    // The frame update writes the time waited each time it shows a computer move.
    void onShowingAIMove(float waited) override;

    // Hooks for a screen built on this one (the handicap screen). Their defaults are the
    // puzzle screen's.
    // The board controller of the screen.
    virtual std::unique_ptr<PuzzleBoard> createBoard(int skin) const;
    // A new screen of the same kind: next puzzle, replay and new game open it.
    rl::Ptr<rl::Scene> createFreshScreen() const override;
    // The analytics event once the screen is built ("start_puzzle_" + number).
    virtual void sendStartEvent();
    // The two controls left of undo: image and action, the outer one first.
    struct ControlSlot {
        const char* image;
        std::function<void()> action;
    };
    virtual ControlSlot outerControl();
    virtual ControlSlot innerControl();
    virtual bool showsPuzzleCounter() const { return true; }
    // Runs each time the screen becomes active while the game goes on, before the skin
    // and the board scale are brought up to date.
    virtual void onBecameActive() {}
    void onRightAvatar() override;

private:
    void buildBoard();
    void buildControls();
    void placeUnderBoard();

    UserModel* userModel = nullptr;
    bool gameStarted = false;

    std::unique_ptr<PuzzleBoard> board;

    rl::Button* nextButton = nullptr;
    rl::Button* chooserButton = nullptr;
    rl::Label* puzzleCounterLabel = nullptr;
    rl::Label* goalLabel = nullptr;
};
