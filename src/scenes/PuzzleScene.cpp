/*
 * Runs the endgame screen: init() takes mode and skin from the user model, builds the board, then
 * the controls around it, and starts the frame update. Board events come back through the delegate
 * methods, while the robot's moves go to the base screen's queue. Next puzzle and replay change
 * the stored state and open a fresh screen; chooser and home save the board before leaving. The
 * hooks are called from init() and later, not from the constructor, so a derived screen's
 * overrides take effect.
 */
#include "scenes/PuzzleScene.h"

#include <algorithm>

#include "data/SQLiteHelper.h"
#include "data/UserModel.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "game/PuzzleBoard.h"
#include "game/PuzzleProgress.h"
#include "game/SoundNames.h"
#include "log/Log.h"
#include "platform/PluginHelper.h"
#include "scenes/ControlActions.h"
#include "scenes/HardKeyLayer.h"
#include "scenes/SceneFlow.h"

#include <functional>
#include <string>

namespace {

using scenes::logEvent;
const rl::Color4B COUNTER_COLOR{128, 128, 128, 255};
constexpr const char* COUNTER_FONT = "fonts/arial.ttf";
constexpr const char* GOAL_FONT = "fonts/UTM_Rockwell.ttf";
const rl::Color4B GOAL_COLOR{79, 93, 115, 255};
// Design units between the board's frame and the line under it.
constexpr float UNDER_BOARD_GAP = 30.0f;
// The control row is spaced this many undo-button widths apart, centre to centre.
constexpr float CONTROL_SPACING = 1.22f;

} // namespace

rl::Ptr<rl::Scene> PuzzleScene::createScene() {
    return sceneHolding<PuzzleScene>();
}

rl::Ptr<rl::Scene> PuzzleScene::createFreshScreen() const {
    return createScene();
}

std::unique_ptr<PuzzleBoard> PuzzleScene::createBoard(int skin) const {
    return PuzzleBoard::createWithSkin(skin);
}

// Zero while no board exists, so it may be asked before buildBoard() has run.
std::size_t PuzzleScene::recordSetupPlies() const {
    return board ? board->getSetupPlies() : 0;
}

// In portrait the top edge comes down to the lower of the two labels: a height of 500 with label
// bottoms at 420 and 430 becomes 420. The height is compared with a y coordinate, which fits an
// area starting at y = 0. Labels that were not created are skipped.
rl::Rect PuzzleScene::recordArea() const {
    rl::Rect area = PlayScene::recordArea();
    if (isLandscape()) {
        return area;
    }
    for (const rl::Label* label : {goalLabel, puzzleCounterLabel}) {
        if (label != nullptr) {
            area.size.height = std::min(area.size.height, label->getBoundingBox().getMinY());
        }
    }
    return area;
}

// Needs the board, so it must not be called before buildBoard().
Board& PuzzleScene::shownBoard() const {
    return *board;
}

void PuzzleScene::sendStartEvent() {
    // The puzzle index is 0-based and the event name 1-based: index 0 sends "start_puzzle_1".
    logEvent("start_puzzle_" +
             std::to_string(
                 puzzleprogress::currentPuzzle(*userModel, *SQLiteHelper::getInstance()) + 1));
}

PuzzleScene::ControlSlot PuzzleScene::outerControl() {
    return {"next_btn.png", [this] { onNextPuzzle(); }};
}

PuzzleScene::ControlSlot PuzzleScene::innerControl() {
    return {"puzzle_select_btn.png", [this] { onChooser(); }};
}

void PuzzleScene::onRightAvatar() {
    XQLOG("menuBtn");
    logEvent("RightAva_Hit");
}

PuzzleScene::PuzzleScene() : PlayScene(MODE_PUZZLE, AI_MOVE_PACING) {
    UserModel::getInstance()->setIsGameSceneWaiting(true);
}

PuzzleScene::~PuzzleScene() {
    XQ_ENTER("virtual PuzzleScene::~PuzzleScene()");
    // The board goes while the rest of the screen still exists, because its delegate is this
    // screen and its robot's delegate is the base's move queue.
    board.reset();
}

bool PuzzleScene::init() {
    if (!initLayer()) {
        return false;
    }
    userModel = UserModel::getInstance();
    // Mode and skin have to be set before buildBoard(), which reads both.
    setGameMode(userModel->getGameMode());
    setBoardIdx(userModel->getBoardType());
    buildBoard();
    buildControls();
    if (userModel->getIsFirstOpen()) {
        startTutorial();
    }
    scheduleUpdate();
    sendStartEvent();
    return true;
}

void PuzzleScene::buildBoard() {
    logEvent("Start_Game");
    addChild(HardKeyLayer::create(this));

    board = createBoard(getBoardIdx());
    placeBoard();
    board->setGameMode(getGameMode());
    board->setDelegate(this);
    board->addAllPlayerHands();
    // The computer's moves go straight into the screen's queue.
    board->getGreenRobot()->setDelegate(&getPendingAIMoves());
    // A stored game takes precedence; the current puzzle is set up from its start when none could
    // be loaded. Whoever wants a fresh start must therefore clear the stored game first.
    if (!board->loadSaveGame()) {
        board->loadPuzzle();
    }
}

void PuzzleScene::buildControls() {
    const float w = visibleSize.width;

    // g is the unit of the row's spacing. With g = 100 and a width of 1000 the other controls are
    // centred at 256, 378, 622 and 744.
    const float g = addUndoControl(1.0f, [this] {
        logEvent("undo_move");
        undoMove();
    });
    undoHitArea->addTouchEventListener([](rl::Ref*, rl::TouchEventType type) {
        if (type == rl::TouchEventType::ENDED) {
            XQLOG("cover btn, swallow touch");
        }
    });
    const float y = undoButton->getPositionY();

    // Hangs a button by its top edge at the undo button's y. The returned raw pointer stays valid
    // because the screen holds the button as its child.
    auto addControl = [&](const char* image, float offset, std::function<void()> action) {
        auto button = makeControl(image, std::move(action));
        button->setAnchorPoint(rl::Vec2{0.5f, 1.0f});
        button->setPosition(w / 2 + offset * g, y);
        addChild(button);
        return button.get();
    };
    ControlSlot outer = outerControl();
    ControlSlot inner = innerControl();
    nextButton = addControl(outer.image, -2 * CONTROL_SPACING, std::move(outer.action));
    chooserButton = addControl(inner.image, -CONTROL_SPACING, std::move(inner.action));
    replayButton = addControl("replay_btn.png", CONTROL_SPACING, [this] { onReplay(); });
    homeButton = addControl("home_btn.png", 2 * CONTROL_SPACING, [this] { onHome(); });

    addAvatars("computer_icon.png", y);
    addHintControl();
    controlList = {leftAvatar,    rightAvatar, thinkingIndicator, nextButton,
                   chooserButton, undoButton,  replayButton,      homeButton};
    // Without a counter there is no goal line either: both pointers stay null, which recordArea()
    // and placeUnderBoard() allow for.
    if (!showsPuzzleCounter()) {
        return;
    }
    const int count = SQLiteHelper::getInstance()->getCount();
    const int current = puzzleprogress::currentPuzzle(*userModel, *SQLiteHelper::getInstance());
    auto counter =
        rl::Label::createWithTTF(std::to_string(current + 1) + "/" + std::to_string(count),
                                 COUNTER_FONT, 80, rl::Size{0, 0}, rl::TextHAlignment::CENTER);
    counter->setTextColor(COUNTER_COLOR);
    counter->setAnchorPoint(rl::Vec2{1.0f, 1.0f});
    addChild(counter, 1, "PUZZLE_COUNTER");
    puzzleCounterLabel = counter.get();

    // What the puzzle asks: every puzzle has red to move and mate.
    auto goal = rl::Label::createWithTTF(userModel->getText(kGoalText), GOAL_FONT, 75);
    goal->setTextColor(GOAL_COLOR);
    goal->setAnchorPoint(rl::Vec2{0.5f, 1.0f});
    addChild(goal, 1, "PUZZLE_GOAL");
    goalLabel = goal.get();
    placeUnderBoard();
}

// The goal line (centred) and the counter (right) share a line just under the board's frame;
// the frame's height depends on the theme, so this follows each change of skin.
void PuzzleScene::placeUnderBoard() {
    // The two labels are created together, so this one test covers the goal line too.
    if (puzzleCounterLabel == nullptr) {
        return;
    }
    const float w = visibleSize.width;
    if (isLandscape()) {
        // The board fills the height: both go into the side panel, above the controls.
        const float x = panelCentreX();
        goalLabel->setPosition(x, 0.73f * visibleSize.height);
        // buildControls() anchored the counter by its right edge for portrait; centring it in the
        // panel needs a middle anchor.
        puzzleCounterLabel->setAnchorPoint(rl::Vec2{0.5f, 1.0f});
        puzzleCounterLabel->setPosition(x, 0.685f * visibleSize.height);
        return;
    }
    // Both labels are anchored at their top, so a frame whose bottom is at 400 puts their top
    // edges at 370.
    const float top = board->getSprite()->getBoundingBox().getMinY() - UNDER_BOARD_GAP;
    puzzleCounterLabel->setPosition(0.98f * w, top);
    goalLabel->setPosition(0.5f * w, top);
}

void PuzzleScene::onEnterTransitionDidFinish() {
    rl::LayerGradient::onEnterTransitionDidFinish();
    XQ_ENTER("virtual void PuzzleScene::onEnterTransitionDidFinish()");
    rl::AudioEngine::getInstance()->playEffect(sounds::GAME_START);
    // A finished game still plays the sound but is not made active again.
    if (getIsGameFinished()) {
        return;
    }
    onBecameActive();
    refreshSkin();
    // Must follow refreshSkin(), since a new skin can change the frame's height.
    placeUnderBoard();
    listenForTaps();
}

void PuzzleScene::onShowingAIMove(float waited) {
    XQLOG("pass, time: %f", static_cast<double>(waited));
}

void PuzzleScene::saveGame() {
    // Guards the saves that come through GameSaver; onChooser() and onHome() call the board
    // directly and so store a game without a move too.
    if (gameStarted) {
        board->saveGame();
    }
}

void PuzzleScene::undoMove() {
    board->undoMove();
}

void PuzzleScene::onPlayerMoved(bool bottomMoved) {
    // Set for a move by either side, and before the base handles it, so a save requested from
    // there already passes the test in saveGame().
    gameStarted = true;
    PlayScene::onPlayerMoved(bottomMoved);
}

void PuzzleScene::updateUndoBtn(bool enabled) {
    PlayScene::updateUndoBtn(enabled);
    // The board gets its delegate before buildControls() makes the button, so a call during
    // loading can find none.
    if (undoButton != nullptr) {
        XQLOG("ai time: %f", static_cast<double>(getPendingAIMoves().getTimer()));
    }
}

void PuzzleScene::onPlayerWin(const std::string& message, const std::string& eventName) {
    XQ_ENTER("virtual void PuzzleScene::onPlayerWin(std::string, std::string)");
    logEvent(eventName);
    showGameOver(message);
    userModel->commitSetting();
}

void PuzzleScene::onMoveGeneratedByAI(int code) {
    // Ends in the same queue that buildBoard() gave the robot as its delegate.
    getPendingAIMoves().onMoveGeneratedByAI(code);
}

void PuzzleScene::onResetDoneByAI() {
    XQ_ENTER("virtual void PuzzleScene::onResetDoneByAI()");
}

void PuzzleScene::onAIRobotStopped() {
    XQ_ENTER("virtual void PuzzleScene::onAIRobotStopped()");
}

void PuzzleScene::onNextPuzzle() {
    logEvent("nextBtn");
    // Progress and the cleared game must be in the model before the restart, because the new
    // screen reads its puzzle and stored game from there.
    puzzleprogress::moveToNextPuzzle(*userModel, *SQLiteHelper::getInstance());
    userModel->setSavePuzzleStr("");
    userModel->commitSetting();
    board->stopRobot();
    // Marks this screen as over, so it shows no more computer moves while the page turns.
    setIsGameFinished(true);
    restartWithPageTurn();
}

void PuzzleScene::onReplay() {
    logEvent("nextBtn");
    // The current puzzle stays as it is; with the stored game gone, the new screen sets it up from
    // the start.
    userModel->setSavePuzzleStr("");
    PluginHelper::getInstance()->showAdmobInterstitial();
    board->stopRobot();
    setIsGameFinished(true);
    restartWithPageTurn();
}

void PuzzleScene::onChooser() {
    logEvent("GameScene_hit_menu_btn");
    // Saved before the switch, so returning from the chooser can resume this position. If no
    // chooser scene is made, the player simply stays here.
    board->saveGame();
    if (auto next = scenes::createPuzzleSelectScene()) {
        rl::Director::getInstance()->replaceScene(next);
    }
}

void PuzzleScene::onHome() {
    logEvent("homeBtn");
    board->saveGame();
    leaveFor(scenes::createMenuScene());
}
