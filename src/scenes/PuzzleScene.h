#pragma once

#include "ai/AIMoveQueue.h"
#include "ai/AIRobotDelegate.h"
#include "engine/Engine.h"
#include "game/BoardDelegate.h"
#include "game/GameMode.h"
#include "scenes/BoardOnScreen.h"
#include "scenes/GameDelegate.h"
#include "scenes/GameSaver.h"
#include "scenes/GameScene.h"
#include "scenes/PopUpDelegate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PuzzleBoard;
class UserModel;

// The screen on which the player solves the current endgame puzzle against the computer:
// the puzzle board, five controls (next puzzle, chooser, undo, replay, home), the two
// avatars with their clocks and the thinking ring, the puzzle counter under the board, the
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
class PuzzleScene : public rl::LayerGradient,
                    public BoardDelegate,
                    public PopUpDelegate,
                    public AIRobotDelegate,
                    public GameDelegate,
                    public GameSaver,
                    public BoardOnScreen {
public:
    // Seconds between two computer moves shown.
    static constexpr float AI_MOVE_PACING = 0.25f;
    // The names scripts and tests know from the game screen.
    static constexpr const char* PAUSE_POPUP_NAME = GameScene::kPausePopUpName;
    static constexpr const char* GAME_OVER_POPUP_NAME = GameScene::kGameOverPopUpName;
    static constexpr int POPUP_Z_ORDER = 99;
    // The thinking ring's name tells scripts whose turn it is.
    static constexpr const char* THINKING_LEFT = GameScene::kThinkingLeft;
    static constexpr const char* THINKING_RIGHT = GameScene::kThinkingRight;

    // A scene holding one new puzzle screen named "MAIN_SCENE_LAYER".
    static rl::Ptr<rl::Scene> createScene();

    PuzzleScene();
    bool init() override;
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;

    // GameSaver: stores the game only once a move was made on this screen.
    void saveGame() override;
    void undoMove();
    void onMenuBtn();
    void hideOrShowControlButtons();

    // BoardDelegate.
    void onPlayerWin(const std::string& message, const std::string& eventName) override;
    void onPlayerMoved(bool bottomMoved) override;
    void updateUndoBtn(bool enabled) override;
    // PopUpDelegate.
    void onPopUpClose(POPUP_TYPE type, POPUP_BUTTON_TYPE button) override;
    // AIRobotDelegate; onMoveGeneratedByAI runs on the robot's thread and only queues.
    void onMoveGeneratedByAI(int code) override;
    void onResetDoneByAI() override;
    void onAIRobotStopped() override;
    // GameDelegate.
    void onFirstKeyClick() override;
    void onDoubleKey() override;

    // BoardOnScreen.
    std::string getBoardFen() const override;
    rl::Vec2 getCellPoint(int col, int row) const override;
    bool getSelectedCell(int& col, int& row) const override;
    bool isCellOffered(int col, int row) const override;

    // The controls' actions, as their buttons run them.
    void onNextPuzzle();
    // The handicap screen's replay discards its own stored game instead of the puzzle's.
    virtual void onReplay();
    void onChooser();
    void onHome();

    PuzzleBoard* getBoard() const { return board.get(); }
    // True once the screen has become active and takes touches.
    bool isActive() const { return touchListening; }
    AIMoveQueue& getPendingAIMoves() { return pendingAIMoves; }
    rl::Button* getUndoButton() const { return undoButton; }
    rl::Label* getPuzzleCounterLabel() const { return puzzleCounterLabel; }
    rl::Label* getLeftTimeLabel() const { return leftTimeLabel; }
    rl::Label* getRightTimeLabel() const { return rightTimeLabel; }
    const std::vector<rl::Node*>& getControlList() const { return controlList; }

    virtual int getBoardIdx() const { return boardIdx; }
    virtual void setBoardIdx(int value) { boardIdx = value; }
    virtual GAME_MODE getGameMode() const { return gameMode; }
    virtual void setGameMode(GAME_MODE value) { gameMode = value; }
    virtual double getLeftTime() const { return leftTime; }
    virtual void setLeftTime(double value) { leftTime = value; }
    virtual double getRightTime() const { return rightTime; }
    virtual void setRightTime(double value) { rightTime = value; }
    virtual bool getIsLeftThinking() const { return isLeftThinking; }
    virtual void setIsLeftThinking(bool value) { isLeftThinking = value; }
    virtual bool getIsGameFinished() const { return isGameFinished; }
    virtual void setIsGameFinished(bool value) { isGameFinished = value; }
    virtual int getTutorCount() const { return tutorCount; }
    virtual void setTutorCount(int value) { tutorCount = value; }
    virtual float getFlyS() const { return flyS; }
    virtual void setFlyS(float value) { flyS = value; }
    virtual bool getIsTutorFinished() const { return isTutorFinished; }
    virtual void setIsTutorFinished(bool value) { isTutorFinished = value; }
    virtual bool getIsControllMoving() const { return isControllMoving; }
    virtual void setIsControllMoving(bool value) { isControllMoving = value; }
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

    // Hooks for a screen built on this one (the handicap screen). Their defaults are the
    // puzzle screen's.
    // The board controller of the screen.
    virtual std::unique_ptr<PuzzleBoard> createBoard(int skin) const;
    // A new screen of the same kind: next puzzle, replay and new game open it.
    virtual rl::Ptr<rl::Scene> createFreshScreen() const;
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
    virtual void onRightAvatar();

    UserModel* getUserModel() const { return userModel; }
    // Replaces this screen by a fresh one (createFreshScreen) with the forward page turn.
    void restartWithPageTurn();

private:
    void buildBoard();
    void listenForTaps();
    void buildControls();
    void startTutorial();
    void finishTutor();
    void scaleBoard();
    void showClock(rl::Label* label, double seconds);

    UserModel* userModel = nullptr;
    rl::Size visibleSize;
    int boardIdx = 1;
    GAME_MODE gameMode = MODE_PUZZLE;
    double leftTime = 0;
    double rightTime = 0;
    bool isLeftThinking = true;
    bool isGameFinished = false;
    int tutorCount = 0;
    float flyS = 0;
    bool isTutorFinished = true;
    bool isControllMoving = false;
    bool gameStarted = false;
    bool touchListening = false;
    // Red had the turn at the last completed move (the side to move once the game is over).
    bool redHadTheTurn = true;

    // Declared before the board: the board (and its robot) goes first, so the robot's
    // worker never hands a code to a destroyed queue.
    AIMoveQueue pendingAIMoves{AI_MOVE_PACING};
    std::unique_ptr<PuzzleBoard> board;

    rl::Button* undoButton = nullptr;
    rl::Button* undoHitArea = nullptr;
    rl::Button* nextButton = nullptr;
    rl::Button* chooserButton = nullptr;
    rl::Button* replayButton = nullptr;
    rl::Button* homeButton = nullptr;
    rl::Button* leftAvatar = nullptr;
    rl::Button* rightAvatar = nullptr;
    rl::Label* leftTimeLabel = nullptr;
    rl::Label* rightTimeLabel = nullptr;
    rl::Label* puzzleCounterLabel = nullptr;
    rl::Sprite* thinkingIndicator = nullptr;
    rl::Sprite* tutorialHand = nullptr;
    std::vector<rl::Node*> controlList;
};
