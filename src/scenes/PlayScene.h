#pragma once

#include "ai/AIMoveQueue.h"
#include "ai/AIRobotDelegate.h"
#include "data/GameMode.h"
#include "engine/Button.h"
#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/LayerGradient.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/BoardDelegate.h"
#include "scenes/BoardOnScreen.h"
#include "scenes/DrawOfferReply.h"
#include "scenes/GameDelegate.h"
#include "scenes/GameSaver.h"
#include "scenes/KeyCommands.h"
#include "scenes/HintSearch.h"
#include "scenes/PopUpDelegate.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Board;
class RecordPanel;

// What the game, puzzle and handicap screens share: the layer and its colours, the two
// avatars with their clocks and the thinking ring, the control slide that a tap above the
// board runs, the first-game tutorial, the per-skin board scale, the paced hand-over of
// the computer's moves, the pause and game-over pop-ups and the board-on-screen queries.
// A screen built on it owns its board controller, builds its own row of controls and
// fills controlList; it hands the board out through shownBoard().
//
// Threads: the robot's worker thread touches nothing but pendingAIMoves (a queue with its
// own lock, installed as the robot's delegate), which update() drains on the main thread. The queue
// lives in this base, so it outlives the screen's board (and with it the robot). Everything else is
// main thread.
class PlayScene : public rl::LayerGradient,
                  public BoardDelegate,
                  public PopUpDelegate,
                  public AIRobotDelegate,
                  public GameDelegate,
                  public GameSaver,
                  public BoardOnScreen {
public:
    static constexpr const char* kClockFont = "fonts/Vbutlong.ttf";
    static constexpr const char* kPausePopUpName = "PAUSE_POPUP_LAYER";
    static constexpr const char* kGameOverPopUpName = "GAME_FINISH_POPUP_LAYER";
    // The yes-or-no question of a resignation or a draw offer.
    static constexpr const char* kQuestionPopUpName = "QUESTION_POPUP_LAYER";
    // The line under the board that warns one repetition before a ruling.
    static constexpr const char* kRuleWarningName = "RULE_WARNING";
    static constexpr int kPopUpZOrder = 99;
    // The ring that marks the side to move is named after the avatar it stands behind, so
    // that a script can wait for a turn ("wait-until name THINKING_LEFT").
    static constexpr const char* kThinkingLeft = "THINKING_LEFT";
    static constexpr const char* kThinkingRight = "THINKING_RIGHT";
    static constexpr const char* kHintButtonName = "HINT_BUTTON";

    static constexpr const char* kCheckLabelName = "CHECK_LABEL";

    // "m:ss" of a clock, whole seconds (754 s: "12:34", 62 s: "1:02").
    static std::string clockText(double seconds);

    // Shows the computer's next move once it is due, then runs the clock of the side to
    // move (not during the tutorial).
    void update(float dt) override;

    // BoardDelegate: ends the tutorial and moves the ring and the running clock.
    void onPlayerMoved(bool bottomMoved) override;
    void updateUndoBtn(bool enabled) override;
    // "Check!" shows above the board while the side to move is in check.
    void onCheckChanged(bool inCheck) override;
    // Shows the warning under the board, or hides it for "".
    void onRuleWarning(const std::string& caption) override;

    // PopUpDelegate: the pause and game-over pop-ups' buttons.
    void onPopUpClose(POPUP_TYPE type, POPUP_BUTTON_TYPE button) override;

    // GameDelegate: the first back-key press opens or closes the pause pop-up.
    void onFirstKeyClick() override;
    void onDoubleKey() override;
    void onMenuBtn();

    // BoardOnScreen.
    std::string getBoardFen() const override;
    rl::Vec2 getCellPoint(int col, int row) const override;
    bool getSelectedCell(int& col, int& row) const override;
    bool isCellOffered(int col, int row) const override;

    // The hint control and the H key: searches the best move for the player to move and
    // shows it with the last-move marks once found; ignored while the computer is to move,
    // after the game's end and while a pop-up is open.
    void askHint();
    // Hints shown in this game.
    int getHintsUsed() const { return hint.used(); }
    rl::Button* getHintButton() const { return hintButton; }

    // Slides the controls out of sight or back; ignored while a slide runs.
    void hideOrShowControlButtons();
    // Ends the first-game tutorial early (every completed move calls it).
    void finishTutor();
    void scaleBoard();
    // A window wider than tall: the board at full height and a side panel beside it.
    bool isLandscape() const;
    // The middle of the side panel (landscape).
    float panelCentreX() const;
    // The view changed size (a resized window): the game is saved and the same screen
    // opened again in the layout of the new view. False, and nothing done, while the
    // layout still fits the view or once the game is over (its result stays on screen).
    bool reopenForView();

    // The move list and review under the board (null when the screen has no board yet).
    RecordPanel* getRecordPanel() const { return recordPanel; }
    rl::Button* getUndoButton() const { return undoButton; }
    rl::Button* getReplayButton() const { return replayButton; }
    rl::Button* getHomeButton() const { return homeButton; }
    rl::Button* getLeftAvatar() const { return leftAvatar; }
    rl::Button* getRightAvatar() const { return rightAvatar; }
    rl::Label* getLeftTimeLabel() const { return leftTimeLabel; }
    rl::Label* getRightTimeLabel() const { return rightTimeLabel; }
    rl::Sprite* getThinkingIndicator() const { return thinkingIndicator; }
    rl::Sprite* getTutorialHand() const { return tutorialHand; }
    rl::Label* getCheckLabel() const { return checkLabel; }
    const std::vector<rl::Node*>& getControlList() const { return controlList; }
    AIMoveQueue& getPendingAIMoves() { return pendingAIMoves; }
    const AIMoveQueue& getPendingAIMoves() const { return pendingAIMoves; }
    // True once the screen has become active and takes touches.
    bool isActive() const { return tapListener != nullptr; }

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
    PlayScene(GAME_MODE defaultMode, float aiMovePacing);
    ~PlayScene() override;

    // The board controller the screen owns; valid from the screen's init on.
    virtual Board& shownBoard() const = 0;
    // A new screen of the same kind: replay and new game open it. May be null when the
    // screen cannot be built.
    virtual rl::Ptr<rl::Scene> createFreshScreen() const = 0;
    // The right avatar (the computer's, or the second player's) was tapped.
    virtual void onRightAvatar() = 0;
    // Whether the pause pop-up offers Resign and Offer draw (games by the full rules).
    virtual bool offersGameEnd() const { return false; }
    // The player offers the computer a draw; its answer ends the game or is shown.
    virtual void offerComputerDraw() {}
    // The computer's move is about to be shown; the argument is the seconds waited since
    // the last one.
    virtual void onShowingAIMove(float) {}

    // How many of the game's first plies set the position up (a puzzle's setup); the
    // record starts after them.
    virtual std::size_t recordSetupPlies() const { return 0; }
    // The part of the screen the record panel fills: the band under the board (portrait),
    // or the side panel between the controls and the player's avatar (landscape).
    virtual rl::Rect recordArea() const;
    // The height (in the screen's space) under which the record panel's list does not go:
    // the top of what else stands in the portrait band (the hint), 0 for nothing.
    virtual float recordListFloor() const;
    // What else a screen puts in the band or the side panel, which the record keeps clear of.
    virtual std::vector<const rl::Node*> recordPanelGuests() const;
    // Whether review offers to go on playing from the position shown, and doing so.
    virtual bool offersPlayFromHere() const { return false; }
    // The player chose a new game (the pause pop-up, the game-over pop-up), before the
    // screen is replaced.
    virtual void onNewGameChosen() {}
    virtual void playFromHere(std::size_t) {}
    // A keyboard shortcut (KeyCommands) while the screen is active.
    virtual void onKeyCommand(keycommands::Command command);
    // Ctrl+N: as the pause panel's New Game unless the screen has a control of its own.
    virtual void onNewGameKey();
    // Landscape: a screen's own additions to the side panel, centred on `centreX` within
    // `width`, in the band from `top` down (below the controls and the hint).
    virtual void layOutPanelExtras(float /*centreX*/, float /*width*/, float /*top*/) {}
    // Portrait: a screen's own additions to the band above the board, centred at `centreY`.
    virtual void layOutBandExtras(float /*centreY*/) {}

    // A control without pressed or disabled image that runs onTap on release.
    static rl::Ptr<rl::Button> makeControl(const std::string& image, std::function<void()> onTap);

    // The background colours and the visible size; false when the layer cannot be built.
    bool initLayer();
    // Anchors the board image at its centre in the middle of the screen and adds it, with
    // the record panel under it.
    void placeBoard();
    // The undo control at (W/2, 0.97 H) drawn at `scale`, its touch off until the board
    // enables it, over a transparent square of its scaled width that swallows touches near
    // it. Returns the undo image's width (unscaled).
    float addUndoControl(float scale, std::function<void()> onTap);
    // The avatars at the height of the controls (top edge at `controlsY`), each with its
    // clock beneath, the thinking ring behind the left one, and the slide distance.
    void addAvatars(const char* rightImage, float controlsY);
    void spinThinkingRing();
    void startTutorial();
    // The hint control below the board's lower-left corner, and the H key.
    void addHintControl();
    // Takes the skin the player may have changed and rescales the board.
    void refreshSkin();
    // Installs the screen's touch listener once: a tap above the board slides the controls.
    void listenForTaps();
    // Ends the game on screen: the game-over pop-up with `message`, the frame update and
    // the ring stop; the first-open flag is cleared (not committed).
    void showGameOver(const std::string& message);
    // Landscape: the board's scale and place, the avatars, clocks and controls in the
    // panel (scaleBoard calls it).
    void layOutLandscape();
    // Portrait: the hint (and layOutBandExtras) between the clocks and the board.
    void layOutPortraitBand();
    // The repetition warning where the layout has room for it.
    void placeRuleWarning();
    // Replaces this screen by a fresh one (createFreshScreen) with the forward page turn.
    void restartWithPageTurn();
    // Replaces this screen by another one (the menu, the settings), or stays when that
    // screen does not exist.
    bool leaveFor(rl::Ptr<rl::Scene> next);

    rl::Size visibleSize;
    rl::Button* undoButton = nullptr;
    rl::Button* undoHitArea = nullptr;
    rl::Button* replayButton = nullptr;
    rl::Button* homeButton = nullptr;
    rl::Button* leftAvatar = nullptr;
    rl::Button* rightAvatar = nullptr;
    rl::Label* leftTimeLabel = nullptr;
    rl::Label* rightTimeLabel = nullptr;
    rl::Sprite* thinkingIndicator = nullptr;
    bool rightIsComputer = false; // the right avatar is the computer's
    rl::Sprite* tutorialHand = nullptr;
    RecordPanel* recordPanel = nullptr;
    // The nodes a slide moves, the first one deciding whether they are shown.
    std::vector<rl::Node*> controlList;

    // A short note on screen that fades by itself ("The computer declines the draw").
    void showNote(const std::string& caption);
    // The computer's answer to a draw offer, set on the robot's worker thread; update()
    // takes it: a yes ends the game drawn, a no is a note. drawAskedAt: the plies played
    // when it was asked (an answer to an older position is dropped).
    std::shared_ptr<DrawOfferReply> drawReply = std::make_shared<DrawOfferReply>();
    std::size_t drawAskedAt = 0;

private:
    // The tutorial is over for good: the first-open flag is cleared and committed, the hand
    // removed.
    void closeTutorial();
    // The clocks of a resumed game from the user model, or both at zero for a new one.
    void resumeClocks();
    // Puts the clocks into the user model (committed with the saved game).
    void storeClocks();
    // The question a yes-or-no pop-up is open for.
    enum class Question { None, Resign, Draw };
    void ask(Question question, const std::string& text, const std::string& yes,
             const std::string& no);
    void answer(bool yes);

    int boardIdx = 1;
    GAME_MODE gameMode;
    double leftTime = 0;
    double rightTime = 0;
    bool isLeftThinking = true;
    bool isGameFinished = false;
    int tutorCount = 0;
    float flyS = 0;
    bool isTutorFinished = true;
    bool isControllMoving = false;
    AIMoveQueue pendingAIMoves;
    rl::Ptr<rl::EventListenerTouchOneByOne> tapListener;
    std::function<void()> undoAction;
    rl::Label* checkLabel = nullptr;
    HintSearch hint;
    rl::Button* hintButton = nullptr;
    Question openQuestion = Question::None;
    rl::Label* ruleWarning = nullptr;
};
