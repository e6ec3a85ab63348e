#include "scenes/GameScene.h"

#include "data/UserModel.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/LayerColor.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/TransitionPageTurn.h"
#include "game/Board.h"
#include "game/Cuti.h"
#include "game/Fen.h"
#include "game/Hand.h"
#include "game/Piece.h"
#include "game/PieceType.h"
#include "log/Log.h"
#include "platform/PluginHelper.h"
#include "scenes/GameFinishPopUp.h"
#include "scenes/HardKeyLayer.h"
#include "scenes/PausePopUp.h"
#include "scenes/SceneFlow.h"

#include <array>
#include <cmath>

namespace {

constexpr rl::Color4B kBackground{235, 234, 212, 255};
constexpr rl::Color4B kClockColor{79, 93, 115, 255};
constexpr rl::Color4B kStripColor{241, 203, 157, 255};
constexpr const char* kStripName = "BOARD_STRIP";
constexpr float kControlScale = 1.1f;
constexpr float kAvatarScale = 0.6f;
constexpr int kPopUpZOrder = 99;

void logEvent(const std::string& name) {
    PluginHelper::getInstance()->logFireBaseEvent(name);
}

// A control without pressed or disabled image, acting when a touch on it ends or is
// cancelled.
rl::Ptr<rl::Button> makeControl(const std::string& image, std::function<void()> onTap) {
    auto button = rl::Button::create(image);
    button->addTouchEventListener([onTap = std::move(onTap)](rl::Ref*, rl::TouchEventType type) {
        if (type == rl::TouchEventType::ENDED || type == rl::TouchEventType::CANCELED) {
            onTap();
        }
    });
    return button;
}

} // namespace

rl::Ptr<rl::Scene> GameScene::createScene() {
    auto scene = rl::Scene::create();
    auto layer = rl::makeRef<GameScene>();
    if (!layer->init()) {
        return nullptr;
    }
    scene->addChild(layer, 0, GameSaver::kMainLayerName);
    return scene;
}

std::string GameScene::levelEventSuffix(int aiLevel, bool aiFirst) {
    static const std::array<const char*, 6> names = {"EASY",      "NORMAL", "HARD",
                                                     "VERY_HARD", "MASTER", "GRAND_MASTER"};
    const int level = aiLevel >= 0 && aiLevel < int(names.size()) ? aiLevel : 0;
    return std::string("_") + names[level] + (aiFirst ? "_AI_FIRST" : "_HUMAN_FIRST");
}

std::string GameScene::clockText(double seconds) {
    const double minutes = std::floor(seconds / 60);
    const double rest = std::floor(seconds) - 60 * minutes;
    return cuti::doubleToString(minutes) + ":" + cuti::doubleToString(rest);
}

GameScene::~GameScene() {
    XQ_ENTER("virtual GameScene::~GameScene()");
    board.reset();
}

bool GameScene::init() {
    if (!initWithColor(kBackground, kBackground)) {
        return false;
    }
    visibleSize = rl::Director::getInstance()->getVisibleSize();
    UserModel* model = UserModel::getInstance();
    model->setIsGameSceneWaiting(true);
    gameMode = model->getGameMode();
    XQLOG(gameMode == MODE_TWO_PLAYER ? "two player mode" : "single player mode");
    boardIdx = model->getBoardType();
    logEvent("Start_Game");
    addChild(HardKeyLayer::create(this));

    board = Board::createWithSkin(boardIdx);
    rl::Sprite* boardImage = board->getSprite();
    boardImage->setAnchorPoint({0.5f, 0.5f});
    boardImage->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(boardImage);
    board->setGameMode(gameMode);
    board->setDelegate(this);
    board->addAllPlayerHands();
    if (gameMode == MODE_SINGLE_PLAYER && board->getRobot() != nullptr) {
        board->getRobot()->setDelegate(this);
    }
    if (!board->loadSaveGame() && model->getIsAIFirst() && gameMode == MODE_SINGLE_PLAYER) {
        board->aiFirst();
    }

    buildControls();
    if (model->getIsFirstOpen()) {
        startTutorial();
    }
    scheduleUpdate();
    rl::AudioEngine::getInstance()->playEffect("Stinger11.mp3");
    return true;
}

void GameScene::buildControls() {
    const float W = visibleSize.width;
    const float H = visibleSize.height;

    auto undo = makeControl("undo_rect_btn.png", [this] { undoMove(); });
    undo->setAnchorPoint({0.5f, 1.0f});
    undo->setPosition(0.5f * W, 0.97f * H);
    undo->setScale(kControlScale);
    undo->setTouchEnabled(false);
    undo->setPressedActionEnabled(false);
    const float Yu = undo->getPositionY();
    const float Wu = undo->getContentSize().width;

    // Swallows touches on the undo control while it is off, so they do not slide the
    // controls.
    auto hitArea = rl::Button::create("empty_btn.png");
    hitArea->setAnchorPoint({0.5f, 1.0f});
    hitArea->setPosition(undo->getPosition());
    const rl::Size hitSize = hitArea->getContentSize();
    if (hitSize.width > 0 && hitSize.height > 0) {
        hitArea->setScaleX(kControlScale * Wu / hitSize.width);
        hitArea->setScaleY(kControlScale * Wu / hitSize.height);
    }
    hitArea->setPressedActionEnabled(false);
    hitArea->setOpacity(0);
    addChild(hitArea, 0, "UNDO_HIT_AREA");
    addChild(undo, 0, "UNDO_BUTTON");
    undoHitArea = hitArea.get();
    undoButton = undo.get();

    auto replay = makeControl("replay_btn.png", [this] { onReplay(); });
    replay->setAnchorPoint({0.5f, 1.0f});
    replay->setPosition(0.5f * W - 1.35f * kControlScale * Wu, Yu);
    replay->setScale(kControlScale);
    addChild(replay, 0, "REPLAY_BUTTON");
    replayButton = replay.get();

    auto home = makeControl("home_btn.png", [this] { onHome(); });
    home->setAnchorPoint({0.5f, 1.0f});
    home->setPosition(0.5f * W + 1.35f * kControlScale * Wu, Yu);
    home->setScale(kControlScale);
    addChild(home, 0, "HOME_BUTTON");
    homeButton = home.get();

    auto left = makeControl("human_icon.png", [] { logEvent("LeftAva_Hit"); });
    const rl::Size leftSize = left->getContentSize();
    left->setPosition(0.05f * W + 0.3f * leftSize.width, Yu - 0.3f * leftSize.height);
    left->setScale(kAvatarScale);
    addChild(left, 1, "LEFT_AVATAR");
    leftAvatar = left.get();

    auto right =
        makeControl(gameMode == MODE_SINGLE_PLAYER ? "computer_icon.png" : "human_icon.png",
                    [this] { onRightAvatar(); });
    const rl::Size rightSize = right->getContentSize();
    right->setPosition(0.95f * W - 0.3f * rightSize.width, Yu - 0.3f * rightSize.height);
    right->setScale(kAvatarScale);
    addChild(right, 1, "RIGHT_AVATAR");
    rightAvatar = right.get();

    auto ring = rl::Sprite::create("player_thinking_3.png");
    ring->setPosition(leftAvatar->getPosition());
    ring->setScale(0.36f);
    ring->runAction(rl::RepeatForever::create(rl::RotateBy::create(4.0f, 360.0f)));
    addChild(ring, 0, kThinkingLeft);
    thinkingIndicator = ring.get();

    const auto makeClock = [](rl::Button* avatar, const char* name) {
        auto clock = rl::Label::createWithTTF("0:0", kClockFont, 80);
        clock->setTextColor(kClockColor);
        clock->setAlignment(rl::TextHAlignment::CENTER);
        clock->setAnchorPoint({0.5f, 1.0f});
        const rl::Size size = avatar->getContentSize();
        clock->setPosition(0.5f * size.width, -0.025f * size.height);
        avatar->addChild(clock, 0, name);
        return clock.get();
    };
    leftTimeLabel = makeClock(leftAvatar, "LEFT_TIME_LABEL");
    rightTimeLabel = makeClock(rightAvatar, "RIGHT_TIME_LABEL");

    flyS = H - (leftAvatar->getPositionY() - 0.525f * rightAvatar->getContentSize().height -
                leftTimeLabel->getContentSize().height);
    controlList = {undoButton, replayButton, homeButton,
                   leftAvatar, rightAvatar,  thinkingIndicator};
}

void GameScene::startTutorial() {
    auto hand = rl::Sprite::create("single_tap.png");
    hand->setAnchorPoint({0.5f, 1.0f});
    hand->setPosition(0.35f * visibleSize.width,
                      0.5f * board->getBoardHeight() + 0.5f * visibleSize.height + 200);
    hand->setScale(0.3f);
    hand->runAction(rl::RepeatForever::create(
        rl::Sequence::create(rl::ScaleTo::create(0.35f, 0.4f), rl::ScaleTo::create(0.35f, 0.3f))));
    addChild(hand, 2, "TUTORIAL_HAND");
    tutorialHand = hand.get();
    isTutorFinished = false;
}

void GameScene::onEnterTransitionDidFinish() {
    LayerGradient::onEnterTransitionDidFinish();
    XQ_ENTER("virtual void GameScene::onEnterTransitionDidFinish()");
    if (isGameFinished) {
        return;
    }
    // The level may have been changed on the pushed AI-level screen, the skin on the
    // settings screen.
    board->updateAILevel();
    UserModel* model = UserModel::getInstance();
    if (model->getBoardType() != boardIdx) {
        boardIdx = model->getBoardType();
        board->updateSkin(boardIdx);
    }
    scaleBoard();
    PluginHelper::getInstance()->showAdmobBanner();
    // One listener for the life of the screen, however often it becomes active again.
    if (!screenTouches) {
        screenTouches = rl::EventListenerTouchOneByOne::create();
        screenTouches->setSwallowTouches(true);
        screenTouches->onTouchBegan = [](rl::Touch*, rl::Event*) { return true; };
        const auto ended = [this](rl::Touch* touch, rl::Event*) {
            if (touch->getLocation().y > boardTopY()) {
                hideOrShowControlButtons();
            }
        };
        screenTouches->onTouchEnded = ended;
        screenTouches->onTouchCancelled = ended;
        rl::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            screenTouches, this);
    }
}

float GameScene::boardTopY() const {
    return 0.5f * board->getBoardHeight() + 0.5f * visibleSize.height;
}

void GameScene::scaleBoard() {
    XQ_ENTER("void GameScene::scaleBoard()");
    XQLOG("board: %d", boardIdx);
    rl::Sprite* image = board->getSprite();
    // A skin chosen again on the settings screen replaces the last one's scale and strips.
    while (Node* strip = getChildByName(kStripName)) {
        strip->removeFromParent();
    }
    switch (boardIdx) {
    case 1:
        image->setScale(1.0762f);
        break;
    case 3:
        image->setScale(1.0682f);
        break;
    case 4:
        image->setScale(1.0667f);
        break;
    case 5:
        image->setScale(1.073f);
        break;
    case 6: {
        image->setScale(1.0f);
        const float W = visibleSize.width;
        const float H = visibleSize.height;
        const float height = board->getBoardHeight();
        auto lower = rl::LayerColor::create(kStripColor, W, 21);
        lower->setPosition(0, 0.5f * H - 0.5f * height - 20);
        addChild(lower, 1, kStripName);
        auto upper = rl::LayerColor::create(kStripColor, W, 25);
        upper->setPosition(0, 0.5f * H + 0.5f * height - 5);
        addChild(upper, 1, kStripName);
        break;
    }
    default:
        image->setScale(1.0f);
        break;
    }
}

void GameScene::update(float dt) {
    const auto& legal = board->getLegalMoves();
    if (!legal.empty()) {
        lastRedToMove = legal.begin()->first->getColor() == COLOR_RED;
    }
    if (std::optional<int> code = pendingAIMoves.takeDue(dt)) {
        board->onMoveGeneratedByAI(*code);
    }
    if (!isTutorFinished) {
        return;
    }
    double& time = isLeftThinking ? leftTime : rightTime;
    rl::Label* clock = isLeftThinking ? leftTimeLabel : rightTimeLabel;
    time += dt;
    std::string text = clockText(time);
    if (clock->getString() != text) {
        clock->setString(text);
    }
}

void GameScene::hideOrShowControlButtons() {
    if (isControllMoving) {
        return;
    }
    isControllMoving = true;
    const int c = tutorCount;
    tutorCount = c < 2 ? c + 1 : 0;
    if (c == 1) {
        isTutorFinished = true;
    }
    const float H = visibleSize.height;
    const float duration = flyS / (0.5f * H) * 0.75f;
    const bool hiding = controlList.front()->getPositionY() <= H;
    for (Node* control : controlList) {
        control->runAction(rl::MoveBy::create(duration, {0, hiding ? flyS : -flyS}));
    }
    runAction(rl::Sequence::create(rl::DelayTime::create(duration + 0.1f),
                                   rl::CallFunc::create([this] { isControllMoving = false; })));
    if (isTutorFinished) {
        UserModel* model = UserModel::getInstance();
        if (model->getIsFirstOpen()) {
            model->setIsFirstOpen(false);
            model->commitSetting();
            logEvent("tutorial_finished");
            if (tutorialHand) {
                tutorialHand->removeFromParent();
                tutorialHand = nullptr;
            }
        } else {
            logEvent(hiding ? "hide_control" : "show_control");
        }
    } else if (tutorialHand) {
        tutorialHand->runAction(rl::MoveBy::create(0.2f, {0.3f * visibleSize.width, 0}));
    }
}

void GameScene::finishTutor() {
    if (isTutorFinished) {
        return;
    }
    logEvent("tutorial_stopped");
    isTutorFinished = true;
    UserModel* model = UserModel::getInstance();
    model->setIsFirstOpen(false);
    model->commitSetting();
    if (tutorialHand) {
        tutorialHand->removeFromParent();
        tutorialHand = nullptr;
    }
}

void GameScene::saveGame() {
    XQ_ENTER("void GameScene::saveGame()");
    board->saveGame();
}

void GameScene::onPlayerWin(const std::string& message, const std::string& eventKey) {
    XQ_ENTER("virtual void GameScene::onPlayerWin(std::string, std::string)");
    logEvent(eventKey);
    logEvent("onPlayerWin");
    UserModel* model = UserModel::getInstance();
    if (gameMode == MODE_SINGLE_PLAYER) {
        logEvent(eventKey + levelEventSuffix(model->getAILevel(), model->getIsAIFirst()));
    }
    const bool controlsShown = controlList.front()->getPositionY() <= visibleSize.height;
    logEvent(controlsShown ? "NormalScreen_Finish" : "FullScreen_Finish");
    isGameFinished = true;
    auto popUp = GameFinishPopUp::create();
    popUp->setPopUpDelegate(this);
    popUp->addInfo(message);
    addChild(popUp, kPopUpZOrder, kGameOverPopUpName);
    unscheduleUpdate();
    thinkingIndicator->setVisible(false);
    model->setIsFirstOpen(false);
}

void GameScene::onPlayerMoved(bool bottomMoved) {
    finishTutor();
    rl::Button* thinking = bottomMoved ? rightAvatar : leftAvatar;
    thinkingIndicator->setPosition(thinking->getPosition());
    thinkingIndicator->setName(bottomMoved ? kThinkingRight : kThinkingLeft);
    isLeftThinking = !bottomMoved;
}

void GameScene::updateUndoBtn(bool enabled) {
    undoButton->setTouchEnabled(enabled);
    undoButton->setPressedActionEnabled(enabled);
    if (!enabled) {
        pendingAIMoves.setTimer(0);
    }
}

void GameScene::onMoveGeneratedByAI(int code) {
    XQ_ENTER("virtual void GameScene::onMoveGeneratedByAI(int)");
    pendingAIMoves.onMoveGeneratedByAI(code);
}

void GameScene::onResetDoneByAI() {
    XQ_ENTER("virtual void GameScene::onResetDoneByAI()");
}

void GameScene::onAIRobotStopped() {
    XQ_ENTER("virtual void GameScene::onAIRobotStopped()");
}

void GameScene::undoMove() {
    logEvent("undo_move");
    XQ_ENTER("void GameScene::undoMove()");
    board->undoMove();
}

void GameScene::onReplay() {
    logEvent("replayBtn");
    UserModel* model = UserModel::getInstance();
    if (gameMode == MODE_TWO_PLAYER) {
        model->setTwoPlayerStr("");
    } else {
        model->setGameStr("");
    }
    model->commitSetting();
    board->stopRobot();
    isGameFinished = true;
    PluginHelper::getInstance()->showAdmobInterstitial();
    replaceWithNewGame();
}

void GameScene::replaceWithNewGame() {
    if (auto next = createScene()) {
        rl::Director::getInstance()->replaceScene(
            rl::TransitionPageTurn::create(1.0f, next, false));
    }
}

void GameScene::onHome() {
    board->saveGame();
    logEvent("homeBtn");
    leaveFor(scenes::createMenuScene());
}

bool GameScene::leaveFor(rl::Ptr<rl::Scene> next) {
    if (!next) {
        XQLOG("that screen is not available; staying in the game");
        return false;
    }
    rl::Director::getInstance()->replaceScene(next);
    return true;
}

void GameScene::onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE button) {
    switch (button) {
    case BTN_RESUME:
        logEvent("GAMESCNE_GO_RESUME_BTN");
        break;
    case BTN_NEW_GAME:
        logEvent("GAMESCENE_GO_NEW_GAME_BTN");
        board->stopRobot();
        isGameFinished = true;
        PluginHelper::getInstance()->showAdmobInterstitial();
        replaceWithNewGame();
        break;
    case BTN_MENU:
        logEvent("GAMESCNE_GO_MENU_BTN");
        board->saveGame();
        if (auto menu = scenes::createMenuScene()) {
            board->stopRobot();
            isGameFinished = true;
            leaveFor(menu);
        }
        break;
    case BTN_SETTING:
        logEvent("GAMESCENE_GO_SETTING_BTN");
        board->saveGame();
        leaveFor(scenes::createSettingScene());
        break;
    case BTN_NONE:
        break;
    }
}

void GameScene::onFirstKeyClick() {
    logEvent("GameScene_onFirstKeyClick");
    onMenuBtn();
}

void GameScene::onDoubleKey() {
    logEvent("GameScene_onDoubleKey");
}

void GameScene::onMenuBtn() {
    XQLOG("menuBtn");
    if (auto* open = dynamic_cast<PausePopUp*>(getChildByName(kPausePopUpName))) {
        open->disappear();
        return;
    }
    auto popUp = PausePopUp::create();
    popUp->setName(kPausePopUpName);
    popUp->setPopUpDelegate(this);
    // Above the avatars, the strips and the tutorial hand, so that its cover takes every
    // touch meant for the game below.
    addChild(popUp, kPopUpZOrder);
}

void GameScene::onRightAvatar() {
    XQLOG("menuBtn");
    logEvent("RightAva_Hit");
    if (gameMode != MODE_SINGLE_PLAYER) {
        return;
    }
    if (auto chooser = scenes::createAILevelSettingScene()) {
        rl::Director::getInstance()->pushScene(chooser);
    }
}

bool GameScene::isRedToMove() const {
    const auto& legal = board->getLegalMoves();
    if (!legal.empty()) {
        return legal.begin()->first->getColor() == COLOR_RED;
    }
    // No side has moves: the game is over; the side that had the turn when the last frame
    // ran made the last move, so the other side is to move (and has no move).
    return !lastRedToMove;
}

std::string GameScene::getBoardFen() const {
    return toFen(board->toFenPosition(isRedToMove()));
}

rl::Vec2 GameScene::getCellPoint(int col, int row) const {
    const rl::Vec2 local =
        board->getBottomHand()->getBoardPosition(col, row, board->getBoardHeight());
    return board->getSprite()->convertToWorldSpace(local);
}

bool GameScene::getSelectedCell(int& col, int& row) const {
    Hand* hand = board->getSelectedHand();
    Piece* piece = hand != nullptr ? hand->getSelectedPiece() : nullptr;
    if (piece == nullptr) {
        return false;
    }
    col = piece->getX();
    row = piece->getY();
    return true;
}

bool GameScene::isCellOffered(int col, int row) const {
    for (const Cell& cell : board->getCurrentSuggestions()) {
        if (cell.col == col && cell.row == row) {
            return true;
        }
    }
    return false;
}
