#pragma once

#include "ai/AIMoveQueue.h"
#include "ai/AIRobotDelegate.h"
#include "engine/Button.h"
#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/LayerGradient.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/BoardDelegate.h"
#include "game/GameMode.h"
#include "scenes/BoardOnScreen.h"
#include "scenes/GameDelegate.h"
#include "scenes/GameSaver.h"
#include "scenes/PopUpDelegate.h"

#include <memory>
#include <string>
#include <vector>

class Board;

// The screen of single-player and two-player games: the board, the controls at the top
// (undo, replay, home), two avatars with their thinking clocks and the ring that marks the
// side to move, the first-game tutorial, and the paced hand-over of the computer's moves.
//
// Threads: only onMoveGeneratedByAI runs on the robot's worker thread; it touches nothing
// but pendingAIMoves (a queue with its own lock), which the per-frame update drains on the
// main thread, one code at least 0.4 s after the previous one. Everything else is main
// thread. The board (and with it the robot) goes before the queue, so a late worker never
// finds the queue gone.
class GameScene : public rl::LayerGradient,
                  public BoardDelegate,
                  public PopUpDelegate,
                  public AIRobotDelegate,
                  public GameDelegate,
                  public GameSaver,
                  public BoardOnScreen {
public:
    static constexpr float kAIMovePacing = 0.4f;
    static constexpr const char* kClockFont = "fonts/Vbutlong.ttf";
    static constexpr const char* kPausePopUpName = "PAUSE_POPUP_LAYER";
    static constexpr const char* kGameOverPopUpName = "GAME_FINISH_POPUP_LAYER";
    // The ring that marks the side to move is named after the avatar it stands behind, so
    // that a script can wait for a turn ("wait-until name THINKING_LEFT").
    static constexpr const char* kThinkingLeft = "THINKING_LEFT";
    static constexpr const char* kThinkingRight = "THINKING_RIGHT";

    // A scene holding one GameScene named "MAIN_SCENE_LAYER".
    static rl::Ptr<rl::Scene> createScene();
    // "_" + level name + "_HUMAN_FIRST" or "_AI_FIRST"; a level outside 0-5 reads as EASY.
    static std::string levelEventSuffix(int aiLevel, bool aiFirst);
    // "minutes:seconds" of a clock, whole numbers without leading zeros (754 s: "12:34").
    static std::string clockText(double seconds);

    GameScene() = default;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    // GameSaver.
    void saveGame() override;
    bool isPlainGameScreen() const override { return true; }

    // BoardDelegate.
    void onPlayerWin(const std::string& message, const std::string& eventKey) override;
    void onPlayerMoved(bool bottomMoved) override;
    void updateUndoBtn(bool enabled) override;

    // PopUpDelegate: the pause and game-over pop-ups' buttons.
    void onPopUpClose(POPUP_TYPE type, POPUP_BUTTON_TYPE button) override;

    // GameDelegate: the first back-key press opens or closes the pause pop-up.
    void onFirstKeyClick() override;
    void onDoubleKey() override;
    void onMenuBtn();

    // AIRobotDelegate; onMoveGeneratedByAI may run on the worker thread.
    void onMoveGeneratedByAI(int code) override;
    void onResetDoneByAI() override;
    void onAIRobotStopped() override;

    // BoardOnScreen.
    std::string getBoardFen() const override;
    rl::Vec2 getCellPoint(int col, int row) const override;
    bool getSelectedCell(int& col, int& row) const override;
    bool isCellOffered(int col, int row) const override;

    // Slides the controls out of sight or back; ignored while a slide runs.
    void hideOrShowControlButtons();
    // Ends the first-game tutorial early (every completed move calls it).
    void finishTutor();
    void scaleBoard();

    Board* getBoard() const { return board.get(); }
    rl::Button* getUndoButton() const { return undoButton; }
    rl::Button* getReplayButton() const { return replayButton; }
    rl::Button* getHomeButton() const { return homeButton; }
    rl::Button* getLeftAvatar() const { return leftAvatar; }
    rl::Button* getRightAvatar() const { return rightAvatar; }
    rl::Label* getLeftTimeLabel() const { return leftTimeLabel; }
    rl::Label* getRightTimeLabel() const { return rightTimeLabel; }
    rl::Sprite* getThinkingIndicator() const { return thinkingIndicator; }
    rl::Sprite* getTutorialHand() const { return tutorialHand; }
    const std::vector<rl::Node*>& getControlList() const { return controlList; }
    const AIMoveQueue& getPendingAIMoves() const { return pendingAIMoves; }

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

protected:
    ~GameScene() override;

private:
    void buildControls();
    void startTutorial();
    void undoMove();
    void onReplay();
    void onHome();
    // Replaces this screen by another one (the menu, the settings), or stays when that
    // screen does not exist.
    bool leaveFor(rl::Ptr<rl::Scene> next);
    void onRightAvatar();
    // A fresh game screen of the same mode behind a one-second page turn.
    void replaceWithNewGame();
    // Y above which a tap slides the controls: the top edge of the board.
    float boardTopY() const;
    bool isRedToMove() const;

    int boardIdx = 1;
    GAME_MODE gameMode = MODE_SINGLE_PLAYER;
    double leftTime = 0;
    double rightTime = 0;
    bool isLeftThinking = true;
    bool isGameFinished = false;
    int tutorCount = 0;
    float flyS = 0;
    bool isTutorFinished = true;
    bool isControllMoving = false;
    rl::Size visibleSize;

    // Declared before the board: the board stops its robot first when the screen goes.
    AIMoveQueue pendingAIMoves{kAIMovePacing};
    std::unique_ptr<Board> board;

    // Children of this layer (or of an avatar), alive as long as the layer.
    rl::Button* undoButton = nullptr;
    rl::Button* undoHitArea = nullptr;
    rl::Button* replayButton = nullptr;
    rl::Button* homeButton = nullptr;
    rl::Button* leftAvatar = nullptr;
    rl::Button* rightAvatar = nullptr;
    rl::Label* leftTimeLabel = nullptr;
    rl::Label* rightTimeLabel = nullptr;
    rl::Sprite* thinkingIndicator = nullptr;
    rl::Sprite* tutorialHand = nullptr;
    std::vector<rl::Node*> controlList;
    rl::Ptr<rl::EventListenerTouchOneByOne> screenTouches;
    // The side to move as the last frame saw it; once a game has ended no side has legal
    // moves left to show it.
    bool lastRedToMove = true;
};
