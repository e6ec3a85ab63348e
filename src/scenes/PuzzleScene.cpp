#include "scenes/PuzzleScene.h"

#include "data/SQLiteHelper.h"
#include "data/UserModel.h"
#include "game/PuzzleBoard.h"
#include "game/PuzzleProgress.h"
#include "log/Log.h"
#include "platform/PluginHelper.h"
#include "scenes/BoardScreenQueries.h"
#include "scenes/BoardSkinScale.h"
#include "scenes/GameFinishPopUp.h"
#include "scenes/GameScene.h"
#include "scenes/HardKeyLayer.h"
#include "scenes/PausePopUp.h"
#include "scenes/PuzzleSelectScene.h"
#include "scenes/SceneFlow.h"

#include <functional>
#include <string>

namespace {
const rl::Color4B BACKGROUND{235, 234, 212, 255};
const rl::Color4B CLOCK_COLOR{79, 93, 115, 255};
const rl::Color4B COUNTER_COLOR{128, 128, 128, 255};
constexpr const char* COUNTER_FONT = "fonts/arial.ttf";
constexpr float PAGE_TURN_SECONDS = 1.0f;
// The control row is spaced this many undo-button widths apart, centre to centre.
constexpr float CONTROL_SPACING = 1.22f;

void logEvent(const std::string& name) {
    PluginHelper::getInstance()->logFireBaseEvent(name);
}

void onRelease(rl::Button* button, std::function<void()> action) {
    button->addTouchEventListener([action = std::move(action)](rl::Ref*, rl::TouchEventType type) {
        if (type == rl::TouchEventType::ENDED || type == rl::TouchEventType::CANCELED) {
            action();
        }
    });
}

rl::Ptr<rl::Button> makeControl(const std::string& image, rl::Vec2 position) {
    auto button = rl::Button::create(image);
    button->setPressedActionEnabled(true);
    button->setSwallowTouches(true);
    button->setAnchorPoint(rl::Vec2{0.5f, 1.0f});
    button->setPosition(position);
    return button;
}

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

void PuzzleScene::sendStartEvent() {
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

PuzzleScene::PuzzleScene() {
    UserModel::getInstance()->setIsGameSceneWaiting(true);
}

PuzzleScene::~PuzzleScene() {
    XQ_ENTER("virtual PuzzleScene::~PuzzleScene()");
    board.reset();
}

bool PuzzleScene::init() {
    if (!initWithColor(BACKGROUND, BACKGROUND)) {
        return false;
    }
    visibleSize = rl::Director::getInstance()->getVisibleSize();
    userModel = UserModel::getInstance();
    gameMode = userModel->getGameMode();
    boardIdx = userModel->getBoardType();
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
    auto keys = HardKeyLayer::create();
    keys->setKeyDelegate(this);
    addChild(keys);

    board = createBoard(boardIdx);
    rl::Sprite* sprite = board->getSprite();
    sprite->setAnchorPoint(rl::Vec2{0.5f, 0.5f});
    sprite->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(sprite);
    board->setGameMode(gameMode);
    board->setDelegate(this);
    board->addAllPlayerHands();
    board->getGreenRobot()->setDelegate(this);
    if (!board->loadSaveGame()) {
        board->loadPuzzle();
    }
}

void PuzzleScene::buildControls() {
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    const rl::Vec2 undoAt{w / 2, 0.97f * h};

    auto undo = makeControl("undo_rect_btn.png", undoAt);
    const float g = undo->getContentSize().width;
    auto hitArea = makeControl("empty_btn.png", undoAt);
    const rl::Size hitSize = hitArea->getContentSize();
    if (hitSize.width > 0 && hitSize.height > 0) {
        hitArea->setScaleX(g / hitSize.width);
        hitArea->setScaleY(g / hitSize.height);
    }
    hitArea->setPressedActionEnabled(false);
    hitArea->addTouchEventListener([](rl::Ref*, rl::TouchEventType type) {
        if (type == rl::TouchEventType::ENDED) {
            XQLOG("cover btn, swallow touch");
        }
    });
    addChild(hitArea);
    undoHitArea = hitArea.get();
    onRelease(undo.get(), [this] {
        logEvent("undo_move");
        undoMove();
    });
    addChild(undo);
    undoButton = undo.get();
    updateUndoBtn(false);

    auto addControl = [&](const char* image, float offset, std::function<void()> action) {
        auto button = makeControl(image, rl::Vec2{w / 2 + offset * g, undoAt.y});
        onRelease(button.get(), std::move(action));
        addChild(button);
        return button.get();
    };
    ControlSlot outer = outerControl();
    ControlSlot inner = innerControl();
    nextButton = addControl(outer.image, -2 * CONTROL_SPACING, std::move(outer.action));
    chooserButton = addControl(inner.image, -CONTROL_SPACING, std::move(inner.action));
    replayButton = addControl("replay_btn.png", CONTROL_SPACING, [this] { onReplay(); });
    homeButton = addControl("home_btn.png", 2 * CONTROL_SPACING, [this] { onHome(); });

    auto makeAvatar = [&](const char* image, bool left) {
        auto avatar = rl::Button::create(image);
        avatar->setPressedActionEnabled(true);
        avatar->setScale(0.6f);
        const rl::Size size = avatar->getContentSize();
        const float x = left ? 0.05f * w + 0.3f * size.width : 0.95f * w - 0.3f * size.width;
        avatar->setPosition(x, undoAt.y - 0.3f * size.height);
        addChild(avatar, 1);
        auto clock = rl::Label::createWithTTF("0:0", GameScene::kClockFont, 80, rl::Size{0, 0},
                                              rl::TextHAlignment::CENTER);
        clock->setTextColor(CLOCK_COLOR);
        clock->setAnchorPoint(rl::Vec2{0.5f, 1.0f});
        clock->setPosition(0.5f * size.width, -0.025f * size.height);
        avatar->addChild(clock);
        return std::make_pair(avatar.get(), clock.get());
    };
    std::tie(leftAvatar, leftTimeLabel) = makeAvatar("human_icon.png", true);
    std::tie(rightAvatar, rightTimeLabel) = makeAvatar("computer_icon.png", false);
    onRelease(leftAvatar, [] { logEvent("LeftAva_Hit"); });
    onRelease(rightAvatar, [this] { onRightAvatar(); });

    auto ring = rl::Sprite::create("player_thinking_3.png");
    ring->setScale(0.36f);
    ring->setPosition(leftAvatar->getPosition());
    ring->runAction(rl::RepeatForever::create(rl::RotateBy::create(4.0f, 360.0f)));
    addChild(ring, 0, THINKING_LEFT);
    thinkingIndicator = ring.get();

    flyS = h - (leftAvatar->getPositionY() - 0.525f * rightAvatar->getContentSize().height -
                leftTimeLabel->getContentSize().height);
    controlList = {leftAvatar,    rightAvatar, thinkingIndicator, nextButton,
                   chooserButton, undoButton,  replayButton,      homeButton};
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
    counter->setPosition(0.98f * w, h / 2 - 0.52f * board->getBoardHeight());
    addChild(counter, 1);
    puzzleCounterLabel = counter.get();
}

void PuzzleScene::startTutorial() {
    auto hand = rl::Sprite::create("single_tap.png");
    hand->setAnchorPoint(rl::Vec2{0.5f, 1.0f});
    hand->setPosition(0.35f * visibleSize.width,
                      0.5f * board->getBoardHeight() + 0.5f * visibleSize.height + 200);
    hand->setScale(0.3f);
    hand->runAction(rl::RepeatForever::create(
        rl::Sequence::create(rl::ScaleTo::create(0.35f, 0.4f), rl::ScaleTo::create(0.35f, 0.3f))));
    addChild(hand, 2);
    tutorialHand = hand.get();
    isTutorFinished = false;
}

void PuzzleScene::finishTutor() {
    if (isTutorFinished) {
        return;
    }
    XQLOG("tutorial_stopped");
    isTutorFinished = true;
    userModel->setIsFirstOpen(false);
    userModel->commitSetting();
    if (tutorialHand != nullptr) {
        tutorialHand->removeFromParent();
        tutorialHand = nullptr;
    }
}

void PuzzleScene::onEnterTransitionDidFinish() {
    rl::LayerGradient::onEnterTransitionDidFinish();
    XQ_ENTER("virtual void PuzzleScene::onEnterTransitionDidFinish()");
    rl::AudioEngine::getInstance()->playEffect("Stinger11.mp3");
    if (isGameFinished) {
        return;
    }
    onBecameActive();
    if (userModel->getBoardType() != boardIdx) {
        boardIdx = userModel->getBoardType();
        board->updateSkin(boardIdx);
    }
    scaleBoard();
    if (!touchListening) {
        listenForTaps();
    }
}

// A tap above the board slides the controls; the screen claims every touch.
void PuzzleScene::listenForTaps() {
    touchListening = true;
    auto listener = rl::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](rl::Touch*, rl::Event*) { return true; };
    auto released = [this](rl::Touch* touch, rl::Event*) {
        const float boardTop = 0.5f * board->getBoardHeight() + 0.5f * visibleSize.height;
        if (touch->getLocation().y > boardTop) {
            hideOrShowControlButtons();
        }
    };
    listener->onTouchEnded = released;
    listener->onTouchCancelled = released;
    rl::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

void PuzzleScene::scaleBoard() {
    XQ_ENTER("void PuzzleScene::scaleBoard()");
    XQLOG("board: %d", boardIdx);
    boardskin::apply(this, board->getSprite(), boardIdx, visibleSize, board->getBoardHeight());
}

void PuzzleScene::hideOrShowControlButtons() {
    if (isControllMoving || controlList.empty()) {
        return;
    }
    isControllMoving = true;
    const int c = tutorCount;
    tutorCount = c < 2 ? c + 1 : 0;
    if (c == 1) {
        isTutorFinished = true;
    }
    const float duration = flyS / (0.5f * visibleSize.height) * 0.75f;
    const bool hide = controlList.front()->getPositionY() <= visibleSize.height;
    for (rl::Node* node : controlList) {
        node->runAction(rl::MoveBy::create(duration, rl::Vec2{0, hide ? flyS : -flyS}));
    }
    scheduleOnce([this](float) { isControllMoving = false; }, duration + 0.1f, "control_slide");
    if (isTutorFinished) {
        if (userModel->getIsFirstOpen()) {
            userModel->setIsFirstOpen(false);
            userModel->commitSetting();
            logEvent("tutorial_finished");
            if (tutorialHand != nullptr) {
                tutorialHand->removeFromParent();
                tutorialHand = nullptr;
            }
        } else {
            logEvent(hide ? "hide_control" : "show_control");
        }
    } else if (tutorialHand != nullptr) {
        tutorialHand->runAction(rl::MoveBy::create(0.2f, rl::Vec2{0.3f * visibleSize.width, 0}));
    }
}

void PuzzleScene::update(float dt) {
    const float waited = pendingAIMoves.getTimer() + dt;
    if (const auto code = pendingAIMoves.takeDue(dt)) {
        XQLOG("pass, time: %f", static_cast<double>(waited));
        board->onMoveGeneratedByAI(*code);
    }
    if (!isTutorFinished) {
        return;
    }
    if (isLeftThinking) {
        leftTime += dt;
        showClock(leftTimeLabel, leftTime);
    } else {
        rightTime += dt;
        showClock(rightTimeLabel, rightTime);
    }
}

void PuzzleScene::showClock(rl::Label* label, double seconds) {
    label->setString(GameScene::clockText(seconds));
}

void PuzzleScene::saveGame() {
    if (gameStarted) {
        board->saveGame();
    }
}

void PuzzleScene::undoMove() {
    board->undoMove();
}

void PuzzleScene::onPlayerMoved(bool bottomMoved) {
    gameStarted = true;
    finishTutor();
    thinkingIndicator->setPosition((bottomMoved ? rightAvatar : leftAvatar)->getPosition());
    thinkingIndicator->setName(bottomMoved ? THINKING_RIGHT : THINKING_LEFT);
    isLeftThinking = !bottomMoved;
    redHadTheTurn = !bottomMoved;
}

std::string PuzzleScene::getBoardFen() const {
    return boardscreen::boardFen(*board, redHadTheTurn);
}

rl::Vec2 PuzzleScene::getCellPoint(int col, int row) const {
    return boardscreen::cellPoint(*board, col, row);
}

bool PuzzleScene::getSelectedCell(int& col, int& row) const {
    return boardscreen::selectedCell(*board, col, row);
}

bool PuzzleScene::isCellOffered(int col, int row) const {
    return boardscreen::isCellOffered(*board, col, row);
}

// The board may ask while it is being set up, before the controls exist; the undo button
// starts disabled anyway.
void PuzzleScene::updateUndoBtn(bool enabled) {
    if (undoButton == nullptr) {
        return;
    }
    undoButton->setTouchEnabled(enabled);
    undoButton->setPressedActionEnabled(enabled);
    pendingAIMoves.setTimer(pendingAIMoves.getTimer() * (enabled ? 1.0f : 0.0f));
    XQLOG("ai time: %f", static_cast<double>(pendingAIMoves.getTimer()));
}

void PuzzleScene::onPlayerWin(const std::string& message, const std::string& eventName) {
    XQ_ENTER("virtual void PuzzleScene::onPlayerWin(std::string, std::string)");
    logEvent(eventName);
    isGameFinished = true;
    auto popUp = GameFinishPopUp::create();
    addChild(popUp, POPUP_Z_ORDER, GAME_OVER_POPUP_NAME);
    popUp->setPopUpDelegate(this);
    popUp->addInfo(message);
    unscheduleUpdate();
    thinkingIndicator->setVisible(false);
    userModel->setIsFirstOpen(false);
    userModel->commitSetting();
}

void PuzzleScene::onMoveGeneratedByAI(int code) {
    pendingAIMoves.onMoveGeneratedByAI(code);
}

void PuzzleScene::onResetDoneByAI() {
    XQ_ENTER("virtual void PuzzleScene::onResetDoneByAI()");
}

void PuzzleScene::onAIRobotStopped() {
    XQ_ENTER("virtual void PuzzleScene::onAIRobotStopped()");
}

void PuzzleScene::restartWithPageTurn() {
    rl::Director::getInstance()->replaceScene(
        rl::TransitionPageTurn::create(PAGE_TURN_SECONDS, createFreshScreen(), false));
}

void PuzzleScene::onNextPuzzle() {
    logEvent("nextBtn");
    userModel->setPuzzle(puzzleprogress::nextPuzzle(*userModel, *SQLiteHelper::getInstance()));
    userModel->setSavePuzzleStr("");
    userModel->commitSetting();
    board->stopRobot();
    isGameFinished = true;
    restartWithPageTurn();
}

void PuzzleScene::onReplay() {
    logEvent("nextBtn");
    userModel->setSavePuzzleStr("");
    PluginHelper::getInstance()->showAdmobInterstitial();
    board->stopRobot();
    isGameFinished = true;
    restartWithPageTurn();
}

void PuzzleScene::onChooser() {
    logEvent("GameScene_hit_menu_btn");
    board->saveGame();
    rl::Director::getInstance()->replaceScene(PuzzleSelectScene::createScene());
}

void PuzzleScene::onHome() {
    logEvent("homeBtn");
    board->saveGame();
    if (auto menu = scenes::createMenuScene()) {
        rl::Director::getInstance()->replaceScene(menu);
    }
}

// Menu and Setting save the game as home does: leaving through the pause pop-up must not
// lose a game that leaving through the home control keeps.
void PuzzleScene::onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE button) {
    switch (button) {
    case BTN_RESUME:
        logEvent("GAMESCNE_GO_RESUME_BTN");
        break;
    case BTN_NEW_GAME:
        logEvent("GAMESCENE_GO_NEW_GAME_BTN");
        board->stopRobot();
        isGameFinished = true;
        PluginHelper::getInstance()->showAdmobInterstitial();
        restartWithPageTurn();
        break;
    case BTN_MENU:
        logEvent("GAMESCNE_GO_MENU_BTN");
        board->saveGame();
        board->stopRobot();
        isGameFinished = true;
        if (auto menu = scenes::createMenuScene()) {
            rl::Director::getInstance()->replaceScene(menu);
        }
        break;
    case BTN_SETTING:
        logEvent("GAMESCENE_GO_SETTING_BTN");
        board->saveGame();
        if (auto settings = scenes::createSettingScene()) {
            rl::Director::getInstance()->replaceScene(settings);
        }
        break;
    default:
        break;
    }
}

void PuzzleScene::onFirstKeyClick() {
    logEvent("GameScene_onFirstKeyClick");
    onMenuBtn();
}

void PuzzleScene::onDoubleKey() {
    logEvent("GameScene_onDoubleKey");
}

void PuzzleScene::onMenuBtn() {
    XQLOG("menuBtn");
    if (auto* open = dynamic_cast<PopUpLayer*>(getChildByName(PAUSE_POPUP_NAME))) {
        open->disappear();
        return;
    }
    auto popUp = PausePopUp::create();
    popUp->setName(PAUSE_POPUP_NAME);
    popUp->setPopUpDelegate(this);
    // Above the avatars, so that nothing behind the pop-up takes a touch.
    addChild(popUp, POPUP_Z_ORDER);
}
