/*
 * Runs a game screen around a board: avatars with clocks, the sliding controls, hints, the record
 * panel, notes and pop-ups. update() is the heartbeat, where hints, the computer's moves and its
 * draw replies are collected and the clock of the side to move advances. Pop-ups report back
 * through onPopUpClose(), which either leaves the screen or opens a question that answer()
 * settles. isGameFinished marks a game that is over or being left, and many paths check it before
 * acting. Layout depends on visibleSize, taken once in initLayer(), and on the board's drawn size,
 * so the board is scaled before anything is placed around it.
 */
#include "scenes/PlayScene.h"

#include "data/SavedStrings.h"
#include "data/UserModel.h"
#include "engine/ActionInterval.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventKeyboard.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/TransitionPageTurn.h"
#include "game/Board.h"
#include "game/Cuti.h"
#include "game/Hand.h"
#include "game/RulingText.h"
#include "log/Log.h"
#include "platform/PluginHelper.h"
#include "scenes/BoardScreenQueries.h"
#include "scenes/BoardSkinScale.h"
#include "scenes/ControlActions.h"
#include "scenes/GameFinishPopUp.h"
#include "scenes/KeyCommands.h"
#include "scenes/PausePopUp.h"
#include "scenes/QuestionPopUp.h"
#include "scenes/RecordPanel.h"
#include "scenes/SceneFlow.h"

#include <cmath>
#include <tuple>
#include <utility>

namespace {

using scenes::logEvent;
using scenes::onRelease;

constexpr rl::Color4B kBackground{235, 234, 212, 255};
constexpr rl::Color4B kClockColor{79, 93, 115, 255};
constexpr float kAvatarScale = 0.6f;
constexpr float kPageTurnSeconds = 1.0f;
constexpr float kHintScale = 0.6f;
// Portrait: the hint and the analysis toggle in the band above the board.
constexpr float kPortraitBandScale = 0.5f;
constexpr rl::Color4B kWarningColor{176, 46, 38, 255};
constexpr float kNoteSeconds = 2.5f;
// Finds the ring's rotation again among its actions, so that spinThinkingRing() can tell whether
// it is running and stop just that one.
constexpr int kThinkingSpinTag = 0x7417;
constexpr rl::Color3B kCheckColor{214, 34, 26};
constexpr int kControlsPerRow = 3;
constexpr float kControlPitch = 380.0f;
// The panel has room for larger avatars and controls than the portrait strip.
constexpr float kPanelAvatarScale = 1.0f;
constexpr float kPanelControlScale = 1.5f;

} // namespace

std::string PlayScene::clockText(double seconds) {
    // Negative times count as zero, and minutes are not folded into hours. For 125.7 seconds,
    // minutes is 2 and rest is 125 - 120 = 5, so the ":0" joint pads the seconds to two digits;
    // 3600 seconds gives 60 minutes.
    const double minutes = std::floor(std::max(seconds, 0.0) / 60);
    const double rest = std::floor(std::max(seconds, 0.0)) - 60 * minutes;
    return cuti::doubleToString(minutes) + (rest < 10 ? ":0" : ":") + cuti::doubleToString(rest);
}

rl::Ptr<rl::Button> PlayScene::makeControl(const std::string& image, std::function<void()> onTap) {
    auto button = rl::Button::create(image);
    onRelease(button.get(), std::move(onTap));
    return button;
}

PlayScene::PlayScene(GAME_MODE defaultMode, float aiMovePacing)
    : gameMode(defaultMode), pendingAIMoves(aiMovePacing) {}

PlayScene::~PlayScene() = default;

bool PlayScene::initLayer() {
    if (!initWithColor(kBackground, kBackground)) {
        return false;
    }
    // The layout keeps using this size for the life of the screen. When the view changes later,
    // reopenForView() compares against it and replaces the screen instead of laying it out again.
    visibleSize = rl::Director::getInstance()->getVisibleSize();
    return true;
}

void PlayScene::placeBoard() {
    rl::Sprite* image = shownBoard().getSprite();
    image->setAnchorPoint({0.5f, 0.5f});
    image->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(image);
    // The panel gets functions instead of values, so its area, list floor and setup plies can be
    // worked out when it asks, after the board has been scaled or controls have moved. A null last
    // argument means that this screen does not offer playing on from a recorded position.
    auto panel = RecordPanel::create(
        shownBoard(), [this] { return recordSetupPlies(); },
        offersPlayFromHere() ? std::function<void(std::size_t)>(
                                   [this](std::size_t plies) { playFromHere(plies); })
                             : nullptr);
    panel->rememberFlipFor(gameMode);
    panel->setArea([this] { return recordArea(); });
    panel->setListFloor([this] { return recordListFloor(); });
    addChild(panel, 1);
    recordPanel = panel.get();
}

std::vector<const rl::Node*> PlayScene::recordPanelGuests() const {
    std::vector<const rl::Node*> guests;
    if (hintButton != nullptr) {
        guests.push_back(hintButton);
    }
    return guests;
}

float PlayScene::recordListFloor() const {
    if (isLandscape()) {
        return 0;
    }
    constexpr float kMargin = 8.0f;
    const float boardBottom = shownBoard().getSprite()->getBoundingBox().getMinY();
    float floor = 0;
    for (const rl::Node* guest : recordPanelGuests()) {
        const rl::Rect box = guest->getBoundingBox();
        // Only what stands in the band's middle: a strip along the board's edge is left be.
        if (box.getMaxY() < boardBottom - 60) {
            // With the board's lower edge at 400, a guest whose top is at 200 raises the floor to
            // 208, while one whose top is at 350 is above the limit of 340 and is ignored. The
            // highest remaining guest decides.
            floor = std::max(floor, box.getMaxY() + kMargin);
        }
    }
    return floor;
}

rl::Rect PlayScene::recordArea() const {
    const rl::Rect board = shownBoard().getSprite()->getBoundingBox();
    if (!isLandscape()) {
        return rl::Rect(0, 0, visibleSize.width, board.getMinY());
    }
    constexpr float kMargin = 24.0f;
    // In landscape the list lies between the controls and the player's avatar. The top starts at
    // 55% of the height and is pushed down below each control and guest; the avatars and the ring
    // are left out, as they frame the panel instead of standing in its middle. If nothing is left
    // between the limits, the size is clamped to zero so that it never turns negative.
    float top = 0.55f * visibleSize.height;
    for (const rl::Node* node : controlList) {
        if (node != leftAvatar && node != rightAvatar && node != thinkingIndicator) {
            top = std::min(top, node->getBoundingBox().getMinY() - kMargin);
        }
    }
    for (const rl::Node* guest : recordPanelGuests()) {
        top = std::min(top, guest->getBoundingBox().getMinY() - kMargin);
    }
    const float bottom =
        leftAvatar != nullptr ? leftAvatar->getBoundingBox().getMaxY() + kMargin : 0.0f;
    const float left = board.getMaxX() + kMargin;
    return rl::Rect(left, bottom, std::max(0.0f, visibleSize.width - left - kMargin),
                    std::max(0.0f, top - bottom));
}

float PlayScene::addUndoControl(float scale, std::function<void()> onTap) {
    // Copied before onTap is moved into the button below; the Undo key calls this copy, so key and
    // tap do the same.
    undoAction = onTap;
    auto undo = makeControl("undo_rect_btn.png", std::move(onTap));
    undo->setAnchorPoint({0.5f, 1.0f});
    undo->setPosition(0.5f * visibleSize.width, 0.97f * visibleSize.height);
    undo->setScale(scale);
    const float width = undo->getContentSize().width;

    // Swallows touches on the undo control while it is off, so they reach neither the board
    // nor the slide.
    auto hitArea = rl::Button::create("empty_btn.png");
    hitArea->setAnchorPoint({0.5f, 1.0f});
    hitArea->setPosition(undo->getPosition());
    const rl::Size hitSize = hitArea->getContentSize();
    if (hitSize.width > 0 && hitSize.height > 0) {
        // Both axes use the undo image's width, which makes the area a square of side scale *
        // width. For a width of 200 at scale 1 and an empty image 50 by 50, each factor is 4. The
        // size check avoids dividing by zero.
        hitArea->setScaleX(scale * width / hitSize.width);
        hitArea->setScaleY(scale * width / hitSize.height);
    }
    hitArea->setPressedActionEnabled(false);
    hitArea->setOpacity(0);
    addChild(hitArea, 0, "UNDO_HIT_AREA");
    addChild(undo, 0, "UNDO_BUTTON");
    undoHitArea = hitArea.get();
    undoButton = undo.get();
    // Has to follow the assignment of undoButton, because updateUndoBtn() returns at once while
    // that is null.
    updateUndoBtn(false);
    return width;
}

void PlayScene::addAvatars(const char* rightImage, float controlsY) {
    const float W = visibleSize.width;
    const auto addAvatar = [&](const char* image, float x, const char* name, const char* clockName,
                               std::function<void()> onTap) {
        auto avatar = makeControl(image, std::move(onTap));
        const rl::Size size = avatar->getContentSize();
        // 0.3 is half of kAvatarScale, so the avatar's outer edge lands exactly on x * W. With W =
        // 1000 and an image 200 wide, the left centre is 50 + 60 = 110 and the right one 950 - 60
        // = 890. A new avatar scale needs a new factor here and in the y position.
        avatar->setPosition(x < 0.5f ? x * W + 0.3f * size.width : x * W - 0.3f * size.width,
                            controlsY - 0.3f * size.height);
        avatar->setScale(kAvatarScale);
        addChild(avatar, 1, name);
        // Aligned as it is made: the text is laid out once.
        auto clock = rl::Label::createWithTTF(clockText(0), kClockFont, 80, rl::Size{0, 0},
                                              rl::TextHAlignment::CENTER);
        clock->setTextColor(kClockColor);
        clock->setAnchorPoint({0.5f, 1.0f});
        clock->setPosition(0.5f * size.width, -0.025f * size.height);
        avatar->addChild(clock, 0, clockName);
        return std::make_pair(avatar.get(), clock.get());
    };
    std::tie(leftAvatar, leftTimeLabel) = addAvatar(
        "human_icon.png", 0.05f, "LEFT_AVATAR", "LEFT_TIME_LABEL", [] { logEvent("LeftAva_Hit"); });
    std::tie(rightAvatar, rightTimeLabel) = addAvatar(
        rightImage, 0.95f, "RIGHT_AVATAR", "RIGHT_TIME_LABEL", [this] { onRightAvatar(); });

    auto ring = rl::Sprite::create("player_thinking_3.png");
    ring->setPosition(leftAvatar->getPosition());
    ring->setScale(0.36f);
    addChild(ring, 0, kThinkingLeft);
    thinkingIndicator = ring.get();
    // The image name is what tells a computer opponent from a person. It is compared as a string,
    // since comparing the pointers would not compare the text, and it must be settled before
    // spinThinkingRing() reads the flag.
    rightIsComputer = std::string(rightImage) == "computer_icon.png";
    spinThinkingRing();

    // Writes into both time labels, so it can run only after the two avatars have been made.
    resumeClocks();

    // Far enough to take the avatars and their clocks just above the top edge.
    flyS = visibleSize.height -
           (leftAvatar->getPositionY() - 0.525f * rightAvatar->getContentSize().height -
            leftTimeLabel->getContentSize().height);
}

void PlayScene::startTutorial() {
    // The hand teaches the controls' slide, which the landscape side panel never does.
    if (isLandscape()) {
        isTutorFinished = true;
        return;
    }
    auto hand = rl::Sprite::create("single_tap.png");
    hand->setAnchorPoint({0.5f, 1.0f});
    hand->setPosition(0.35f * visibleSize.width,
                      0.5f * shownBoard().getBoardHeight() + 0.5f * visibleSize.height + 200);
    hand->setScale(0.3f);
    // The hand pulses between scales 0.3 and 0.4 until closeTutorial() removes it.
    hand->runAction(rl::RepeatForever::create(
        rl::Sequence::create(rl::ScaleTo::create(0.35f, 0.4f), rl::ScaleTo::create(0.35f, 0.3f))));
    addChild(hand, 2, "TUTORIAL_HAND");
    tutorialHand = hand.get();
    // While this is false, update() returns before it advances a clock, so the time spent on the
    // tutorial is not charged to either player.
    isTutorFinished = false;
}

void PlayScene::finishTutor() {
    // Runs on every move through onPlayerMoved(), so after the first time it must do nothing;
    // otherwise each move would log and commit the settings again.
    if (isTutorFinished) {
        return;
    }
    logEvent("tutorial_stopped");
    isTutorFinished = true;
    closeTutorial();
}

void PlayScene::closeTutorial() {
    UserModel* model = UserModel::getInstance();
    model->setIsFirstOpen(false);
    model->commitSetting();
    if (tutorialHand != nullptr) {
        tutorialHand->removeFromParent();
        // The pointer owns nothing, so it is cleared together with the removal;
        // hideOrShowControlButtons() tests it before moving the hand.
        tutorialHand = nullptr;
    }
}

void PlayScene::refreshSkin() {
    UserModel* model = UserModel::getInstance();
    // The skin is reloaded only when the stored board type has changed, but the scaling and layout
    // below run on every call.
    if (model->getBoardType() != boardIdx) {
        boardIdx = model->getBoardType();
        shownBoard().updateSkin(boardIdx);
    }
    scaleBoard();
}

void PlayScene::scaleBoard() {
    XQ_ENTER("void PlayScene::scaleBoard()");
    XQLOG("board: %d", boardIdx);
    const Board& board = shownBoard();
    // Comes before the layout calls because they read the sprite's bounding box, which this
    // changes.
    boardskin::apply(this, board.getSprite(), boardIdx, visibleSize, board.getBoardHeight());
    if (isLandscape()) {
        layOutLandscape();
    } else {
        layOutPortraitBand();
    }
}

// Portrait: the hint at the left of the band between the clocks and the board's top edge
// (the band under the board holds the move list), a screen's own additions beside it.
void PlayScene::layOutPortraitBand() {
    const float boardTop = shownBoard().getSprite()->getBoundingBox().getMaxY();
    // The clock's lower edge in the screen's space (the label may hang under its avatar).
    float clocksBottom = boardTop;
    if (leftTimeLabel != nullptr && leftTimeLabel->getParent() != nullptr) {
        const rl::Rect box = leftTimeLabel->getBoundingBox();
        clocksBottom =
            convertToNodeSpace(leftTimeLabel->getParent()->convertToWorldSpace({box.getMinX(), box.getMinY()}))
                .y;
    }
    // The max keeps the centre from dropping below the board's top edge. With the board's top at
    // 1500 and the clocks' lower edge at 1600 the centre is 1550; if the clocks reach down to
    // 1450, it is 1500. The same happens when there are no clocks, since clocksBottom starts at
    // boardTop.
    const float centreY = 0.5f * (boardTop + std::max(boardTop, clocksBottom));
    if (hintButton != nullptr) {
        hintButton->setScale(kPortraitBandScale);
        hintButton->setPosition(
            0.05f * visibleSize.width + 0.5f * kPortraitBandScale * hintButton->getContentSize().width,
            centreY);
    }
    layOutBandExtras(centreY);
    placeRuleWarning();
}

bool PlayScene::isLandscape() const {
    return visibleSize.width > visibleSize.height;
}

// The board at the left at full height, beside it the panel: the opponent's avatar and
// clock at the top, the controls in rows in the middle, the player's avatar and clock at
// the bottom. Other screens' additions to the panel go between them (panelCentreX()).
void PlayScene::layOutLandscape() {
    const float W = visibleSize.width, H = visibleSize.height;
    // Everything below is measured from the board's new place, so if it could not be placed the
    // panel stays as it was.
    if (!boardskin::placeAtLeft(this, shownBoard().getSprite(), visibleSize)) {
        return;
    }
    // Without avatars there is also no thinking ring, as addAvatars() makes them together, and the
    // code below uses all three.
    if (leftAvatar == nullptr || rightAvatar == nullptr) {
        return;
    }
    const float x = panelCentreX();
    for (rl::Button* avatar : {leftAvatar, rightAvatar}) {
        avatar->setScale(kPanelAvatarScale);
    }
    // Keeps the ring in proportion to the larger avatar: 0.36 * 1.0 / 0.6 = 0.6.
    thinkingIndicator->setScale(0.36f * kPanelAvatarScale / kAvatarScale);
    rightAvatar->setPosition(x, 0.84f * H);
    leftAvatar->setPosition(x, 0.2f * H);
    thinkingIndicator->setPosition((isLeftThinking ? leftAvatar : rightAvatar)->getPosition());
    std::vector<rl::Node*> controls;
    for (rl::Node* node : controlList) {
        if (node != leftAvatar && node != rightAvatar && node != thinkingIndicator) {
            controls.push_back(node);
        }
    }
    const int count = int(controls.size());
    for (int i = 0; i < count; ++i) {
        const int row = i / kControlsPerRow;
        const int inRow = std::min(kControlsPerRow, count - row * kControlsPerRow);
        // Centres each row on the panel, including a last row that is not full. Five controls give
        // columns -1, 0 and 1 in the first row, then -0.5 and 0.5 in the second, which is 190 to
        // either side of the centre.
        const float column = float(i % kControlsPerRow) - 0.5f * float(inRow - 1);
        controls[i]->setScale(kPanelControlScale);
        controls[i]->setPosition(x + column * kControlPitch, 0.62f * H - row * kControlPitch);
    }
    if (undoHitArea != nullptr && undoButton != nullptr) {
        // The undo control has just been scaled and moved with the others, so its hit area is
        // fitted to it again; otherwise it would go on swallowing touches at the old place.
        const rl::Size hit = undoHitArea->getContentSize();
        const float side = kPanelControlScale * undoButton->getContentSize().width;
        if (hit.width > 0 && hit.height > 0) {
            undoHitArea->setScaleX(side / hit.width);
            undoHitArea->setScaleY(side / hit.height);
        }
        undoHitArea->setPosition(undoButton->getPosition());
    }
    // The hint (and a screen's own additions) under the rows of controls.
    const int rows = (count + kControlsPerRow - 1) / kControlsPerRow;
    const float belowControls = 0.62f * H - float(rows) * kControlPitch;
    if (hintButton != nullptr) {
        hintButton->setScale(kPanelControlScale * kHintScale);
        hintButton->setPosition(x - 0.58f * kControlPitch, belowControls);
    }
    layOutPanelExtras(x, W - shownBoard().getSprite()->getBoundingBox().getMaxX(),
                      belowControls);
    placeRuleWarning();
}

bool PlayScene::reopenForView() {
    const rl::Size view = rl::Director::getInstance()->getVisibleSize();
    // A difference of less than one unit is treated as rounding, so it does not replace the
    // screen.
    const bool fits = std::abs(view.width - visibleSize.width) < 1 &&
                      std::abs(view.height - visibleSize.height) < 1;
    if (isGameFinished || fits) {
        return false;
    }
    // The order protects the game. It is saved before the new screen is made, and the robot is
    // stopped and the game marked finished only once that screen exists, so a failed creation
    // leaves this one playing.
    saveGame();
    auto next = scenes::createSceneForGameMode();
    if (!next) {
        return false;
    }
    shownBoard().stopRobot();
    isGameFinished = true;
    return leaveFor(next);
}

float PlayScene::panelCentreX() const {
    const rl::Rect board = shownBoard().getSprite()->getBoundingBox();
    return 0.5f * (board.getMaxX() + visibleSize.width);
}

// Every touch is claimed; it reached the screen because no piece, target or control took
// it (an empty cell, a piece that cannot move, outside the board), so it deselects. One
// that ends above the board's top edge also slides the controls. One listener for the life
// of the screen, however often it becomes active again; the pointer's hover and the
// keyboard shortcuts are heard from then on too.
void PlayScene::listenForTaps() {
    if (tapListener) {
        return;
    }
    tapListener = rl::EventListenerTouchOneByOne::create();
    tapListener->setSwallowTouches(true);
    tapListener->onTouchBegan = [](rl::Touch*, rl::Event*) { return true; };
    const auto released = [this](rl::Touch* touch, rl::Event*) {
        shownBoard().deselect();
        const float boardTop = 0.5f * shownBoard().getBoardHeight() + 0.5f * visibleSize.height;
        if (touch->getLocation().y > boardTop) {
            hideOrShowControlButtons();
        }
    };
    tapListener->onTouchEnded = released;
    // A cancelled touch gets the same handling as a finished one, so a selection does not stay
    // behind when the system interrupts the touch.
    tapListener->onTouchCancelled = released;
    auto* dispatcher = rl::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(tapListener, this);

    auto pointer = rl::EventListenerMouse::create();
    pointer->onMouseMove = [this](rl::Vec2 at) {
        // A pop-up over the board hides what is under it.
        if (!getChildByName(kPausePopUpName) && !getChildByName(kGameOverPopUpName) &&
            !getChildByName(kQuestionPopUpName)) {
            shownBoard().hoverAt(at);
        }
        // The system cursor turns into a hand over a piece that can be picked up.
        const rl::Sprite* mark = shownBoard().getHoverMark();
        // The pop-ups are checked again because hoverAt() is skipped under them, and the mark may
        // still be visible from before the pop-up opened. Without this the hand cursor would stay
        // over a covered board.
        const bool overPiece = mark != nullptr && mark->isVisible() &&
                               !getChildByName(kPausePopUpName) &&
                               !getChildByName(kGameOverPopUpName) &&
                               !getChildByName(kQuestionPopUpName);
        rl::Director::getInstance()->setPointerShape(overPiece ? rl::Director::PointerShape::Hand
                                                               : rl::Director::PointerShape::Arrow);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(pointer, this);

    auto keys = rl::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](rl::EventKeyboard::KeyCode key, rl::Event* event) {
        const auto* keyboard = static_cast<rl::EventKeyboard*>(event);
        if (const auto command = keycommands::commandFor(key, keyboard->getModifiers())) {
            onKeyCommand(*command);
        }
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
}

void PlayScene::onKeyCommand(keycommands::Command command) {
    using keycommands::Command;
    const bool paused = getChildByName(kPausePopUpName) != nullptr;
    switch (command) {
    case Command::Back:
        break; // the screen's HardKeyLayer acts on its release
    case Command::Undo:
        // As a tap on the undo control: only while it takes touches, never under a pop-up.
        if (!paused && !getChildByName(kGameOverPopUpName) &&
            !getChildByName(kQuestionPopUpName) && undoButton != nullptr &&
            undoButton->isTouchEnabled() && undoAction) {
            undoAction();
        }
        break;
    case Command::NewGame:
        onNewGameKey();
        break;
    case Command::Hint:
        // The guards are inside askHint(), so the key and the hint button obey the same
        // conditions.
        askHint();
        break;
    }
}

void PlayScene::onNewGameKey() {
    // Takes the same path as the New Game button of the pop-ups, so the key gets the same logging,
    // robot stop and page turn.
    onPopUpClose(POPUP_COMMON, BTN_NEW_GAME);
}

void PlayScene::resumeClocks() {
    UserModel* model = UserModel::getInstance();
    // Stored times belong to a game with moves in it. For a fresh board they are set to zero and
    // written back at once, so that an earlier game's times in this mode cannot be picked up
    // later.
    if (shownBoard().hasPlayedMoves()) {
        savedstrings::clocksOf(model->getGameClocks(), gameMode, leftTime, rightTime);
    } else {
        leftTime = rightTime = 0;
        storeClocks();
    }
    leftTimeLabel->setString(clockText(leftTime));
    rightTimeLabel->setString(clockText(rightTime));
}

void PlayScene::storeClocks() {
    UserModel* model = UserModel::getInstance();
    // The stored text is read, changed for this game mode and written back, so the call needs the
    // current text as its starting point. The settings are not committed here.
    model->setGameClocks(
        savedstrings::withClocks(model->getGameClocks(), gameMode, leftTime, rightTime));
}

void PlayScene::onCheckChanged(bool inCheck) {
    // The label is made on the first call and then only moved, shown or hidden. It is placed on
    // every call because the board's scale may have changed since the last check.
    if (checkLabel == nullptr) {
        auto label = rl::Label::createWithTTF(UserModel::getInstance()->getText("Check!"),
                                              PopUpLayer::kFont, 90);
        label->setTextColor(rl::Color4B{kCheckColor.r, kCheckColor.g, kCheckColor.b, 255});
        label->enableShadow();
        label->setAnchorPoint({0.5f, 0.0f});
        addChild(label, 3, "CHECK_LABEL");
        checkLabel = label.get();
    }
    // Just above the board, whatever its scale; in landscape in the side panel.
    const rl::Rect board = shownBoard().getSprite()->getBoundingBox();
    if (isLandscape()) {
        checkLabel->setPosition(panelCentreX(), 0.33f * visibleSize.height);
    } else {
        checkLabel->setPosition(board.getMidX(), board.getMaxY() + 10);
    }
    checkLabel->setVisible(inCheck);
}

void PlayScene::hideOrShowControlButtons() {
    // The side panel has room for the controls; they never slide away there.
    if (isControllMoving || controlList.empty() || isLandscape()) {
        return;
    }
    isControllMoving = true;
    // Counts the slides in a cycle of 0, 1, 2 and back to 0. The first slide only moves the
    // tutorial hand aside; the second one, which finds c equal to 1, completes the tutorial.
    const int c = tutorCount;
    tutorCount = c < 2 ? c + 1 : 0;
    if (c == 1) {
        isTutorFinished = true;
    }
    const float H = visibleSize.height;
    // The time grows with the distance, at half the screen height per 0.75 seconds: 500 on a
    // screen 2000 high takes 0.375 seconds.
    const float duration = flyS / (0.5f * H) * 0.75f;
    // The direction is read from the first control's position instead of a separate flag. With a
    // height of 2000 and flyS 495, a control at 1700 goes to 2195, so the next call finds it above
    // the edge and brings it back.
    const bool hiding = controlList.front()->getPositionY() <= H;
    for (rl::Node* control : controlList) {
        control->runAction(rl::MoveBy::create(duration, {0, hiding ? flyS : -flyS}));
    }
    // Released a little after the moves end. A new slide that started midway would begin from
    // positions in between, and the controls would not return to where they belong.
    scheduleOnce([this](float) { isControllMoving = false; }, duration + 0.1f, "control_slide");
    if (isTutorFinished) {
        if (UserModel::getInstance()->getIsFirstOpen()) {
            closeTutorial();
            logEvent("tutorial_finished");
        } else {
            logEvent(hiding ? "hide_control" : "show_control");
        }
    } else if (tutorialHand != nullptr) {
        tutorialHand->runAction(rl::MoveBy::create(0.2f, {0.3f * visibleSize.width, 0}));
    }
}

void PlayScene::addHintControl() {
    auto button =
        scenes::makeTextButton(UserModel::getInstance()->getText("Hint"), 80, [this] { askHint(); });
    button->setScale(kHintScale);
    const float boardBottom = 0.5f * visibleSize.height - 0.5f * shownBoard().getBoardHeight();
    const rl::Size size = button->getContentSize();
    // A first position, in the middle of the strip under the board; the layout functions move the
    // button when the board is scaled. Half the scaled width is added so that the left edge stands
    // at 5% of the screen.
    button->setPosition(0.05f * visibleSize.width + 0.5f * kHintScale * size.width,
                        0.5f * boardBottom);
    addChild(button, 1, kHintButtonName);
    hintButton = button.get();
}

void PlayScene::askHint() {
    Board& board = shownBoard();
    // A null hand means that no computer plays on this board, so a hint may be asked for either
    // side. Against a computer it is refused while the computer is to move, and in any case when
    // the game is over, paused or without a legal move.
    const Hand* computer = board.getAiHand();
    const bool computerToMove =
        computer != nullptr && computer->getPieceColor() == board.getGame().sideToMove();
    if (!isActive() || isGameFinished || computerToMove || board.getLegalMoves().empty() ||
        getChildByName(kPausePopUpName) != nullptr) {
        return;
    }
    logEvent("hint");
    hint.ask(board.getGame());
}

void PlayScene::update(float dt) {
    Board& board = shownBoard();
    if (const std::optional<Move> hinted = hint.poll(board.getGame())) {
        board.showHint(*hinted);
    }
    // Worked out before takeDue(), which is given the same dt, so that onShowingAIMove() learns
    // how long the move has waited. That hook runs before the board plays the move.
    const float waited = pendingAIMoves.getTimer() + dt;
    if (const std::optional<int> code = pendingAIMoves.takeDue(dt)) {
        onShowingAIMove(waited);
        board.onMoveGeneratedByAI(*code);
    }
    if (recordPanel != nullptr) {
        recordPanel->refresh();
    }
    if (const std::optional<bool> accepted = drawReply->take()) {
        // The board is told of every answer, even one that is then dropped, because the search has
        // ended either way. The answer counts only for the position in which the draw was offered:
        // asked at ply 24, it is ignored if an undo has since taken the game back to 22.
        board.onComputerSearchAnswered();
        if (!isGameFinished && board.getGame().plies().size() == drawAskedAt) {
            if (*accepted) {
                board.agreeDraw();
            } else {
                showNote("The computer declines the draw");
            }
        }
    }
    // The clocks stand still during the tutorial and while the game is paused.
    if (!isTutorFinished || getChildByName(kPausePopUpName) != nullptr) {
        return;
    }
    double& time = isLeftThinking ? leftTime : rightTime;
    rl::Label* clock = isLeftThinking ? leftTimeLabel : rightTimeLabel;
    const double before = std::floor(time);
    time += dt;
    clock->setString(clockText(time));
    // The times are stored once per full second instead of every frame. Going from 7.98 to 8.01
    // stores them, going on to 8.04 does not.
    if (std::floor(time) != before) {
        storeClocks();
    }
}

void PlayScene::onPlayerMoved(bool bottomMoved) {
    finishTutor();
    // A hint still being worked out was meant for the position before this move.
    hint.cancel();
    thinkingIndicator->setPosition((bottomMoved ? rightAvatar : leftAvatar)->getPosition());
    // The name is more than a label for scripts: spinThinkingRing() reads it to learn whose turn
    // is shown, so it must be set before that call.
    thinkingIndicator->setName(bottomMoved ? kThinkingRight : kThinkingLeft);
    // Decides which clock update() advances from the next frame on.
    isLeftThinking = !bottomMoved;
    spinThinkingRing();
}

// The ring turns while the computer thinks. Beside a player it stands still, so that a
// screen waiting for a move has nothing new to draw and the window can sleep.
void PlayScene::spinThinkingRing() {
    const bool computerThinks =
        rightIsComputer && thinkingIndicator->getName() == std::string(kThinkingRight);
    // Looking for the running action first keeps repeated calls from adding a second rotation on
    // top of it, which would turn the ring faster.
    const bool spinning = thinkingIndicator->getActionByTag(kThinkingSpinTag) != nullptr;
    if (computerThinks && !spinning) {
        auto spin = rl::RepeatForever::create(rl::RotateBy::create(4.0f, 360.0f));
        spin->setTag(kThinkingSpinTag);
        thinkingIndicator->runAction(spin);
    } else if (!computerThinks && spinning) {
        thinkingIndicator->stopActionByTag(kThinkingSpinTag);
    }
}

// The board may ask while it is being set up, before the controls exist; the undo control
// starts disabled anyway. Disabling it restarts the wait before the computer's next move.
void PlayScene::updateUndoBtn(bool enabled) {
    if (undoButton == nullptr) {
        return;
    }
    undoButton->setTouchEnabled(enabled);
    undoButton->setPressedActionEnabled(enabled);
    if (!enabled) {
        pendingAIMoves.setTimer(0);
    }
}

void PlayScene::showGameOver(const std::string& message) {
    isGameFinished = true;
    auto popUp = GameFinishPopUp::create();
    popUp->setPopUpDelegate(this);
    popUp->addInfo(message);
    // In landscape the panel stands over the board, its cover still over the whole screen.
    if (isLandscape()) {
        // With the board's centre at 600 on a screen 2000 wide, dx is -400. The pop-up moves left
        // by 400, and its cover, being a child, would move along, so it is shifted back by 400.
        const float dx = shownBoard().getSprite()->getPositionX() - 0.5f * visibleSize.width;
        popUp->setPositionX(popUp->getPositionX() + dx);
        if (rl::Node* cover = popUp->getChildByName("coverBtn")) {
            cover->setPositionX(cover->getPositionX() - dx);
        }
    }
    addChild(popUp, kPopUpZOrder, kGameOverPopUpName);
    // Stops everything that update() drives: the clocks, hints, waiting computer moves and draw
    // replies.
    unscheduleUpdate();
    thinkingIndicator->setVisible(false);
    UserModel::getInstance()->setIsFirstOpen(false);
}

void PlayScene::restartWithPageTurn() {
    // If no fresh screen can be made, the current one stays on display.
    if (auto next = createFreshScreen()) {
        rl::Director::getInstance()->replaceScene(
            rl::TransitionPageTurn::create(kPageTurnSeconds, next, false));
    }
}

bool PlayScene::leaveFor(rl::Ptr<rl::Scene> next) {
    if (!next) {
        XQLOG("that screen is not available; staying in the game");
        return false;
    }
    rl::Director::getInstance()->replaceScene(next);
    return true;
}

// Menu and Setting save the game first, so leaving through the pause pop-up keeps what
// leaving through the home control keeps.
void PlayScene::onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE button) {
    Board& board = shownBoard();
    switch (button) {
    case BTN_RESUME:
        logEvent("GAMESCNE_GO_RESUME_BTN");
        break;
    case BTN_NEW_GAME:
        logEvent("GAMESCENE_GO_NEW_GAME_BTN");
        onNewGameChosen();
        board.stopRobot();
        isGameFinished = true;
        PluginHelper::getInstance()->showAdmobInterstitial();
        restartWithPageTurn();
        break;
    case BTN_REVIEW:
        logEvent("GAMESCENE_REVIEW_BTN");
        if (recordPanel != nullptr) {
            recordPanel->showScoreCurve();
            recordPanel->toLast();
        }
        break;
    case BTN_MENU:
        logEvent("GAMESCNE_GO_MENU_BTN");
        board.saveGame();
        // The menu is created before the robot is stopped and the game marked finished, so if it
        // is not available the game goes on, already saved.
        if (auto menu = scenes::createMenuScene()) {
            board.stopRobot();
            isGameFinished = true;
            leaveFor(menu);
        }
        break;
    case BTN_SETTING:
        logEvent("GAMESCENE_GO_SETTING_BTN");
        board.saveGame();
        leaveFor(scenes::createSettingScene());
        break;
    case BTN_RESIGN:
        logEvent("GAMESCENE_RESIGN_BTN");
        ask(Question::Resign, "Resign this game?", "Yes", "No");
        break;
    case BTN_OFFER_DRAW:
        logEvent("GAMESCENE_OFFER_DRAW_BTN");
        // Two players share the screen, so the offer is put to the other one as a question.
        // Against the computer there is no pop-up; the reply arrives through drawReply and is
        // picked up in update().
        if (gameMode == MODE_TWO_PLAYER) {
            ask(Question::Draw,
                std::string(rulingtext::sideName(board.isRedToMove() ? COLOR_RED : COLOR_GREEN)) +
                    " offers a draw",
                "Accept", "Decline");
        } else {
            offerComputerDraw();
        }
        break;
    case BTN_YES:
        answer(true);
        break;
    // A pop-up closed without a choice counts as a no, which also clears the open question.
    case BTN_NONE:
        answer(false);
        break;
    }
}

void PlayScene::ask(Question question, const std::string& text, const std::string& yes,
                    const std::string& no) {
    auto popUp = QuestionPopUp::create(text, yes, no, BTN_YES);
    if (!popUp) {
        return;
    }
    // Set only once the pop-up exists, because its closing is what leads to answer() and clears
    // the value again.
    openQuestion = question;
    popUp->setName(kQuestionPopUpName);
    popUp->setPopUpDelegate(this);
    addChild(popUp, kPopUpZOrder);
}

// Yes to a resignation: the player resigns (in two-player mode the side to move, against the
// computer the player's side, the one the computer does not play). Yes to a draw offer: the
// players agree the draw.
void PlayScene::answer(bool yes) {
    const Question question = openQuestion;
    // Cleared before anything else, so that one question can have only one effect, whatever the
    // answer sets off.
    openQuestion = Question::None;
    if (!yes || isGameFinished) {
        return;
    }
    Board& board = shownBoard();
    if (question == Question::Resign) {
        const Hand* computer = gameMode != MODE_TWO_PLAYER ? board.getAiHand() : nullptr;
        // If the computer plays red, the player resigns for green, and the other way round. If
        // there is no computer hand outside two-player mode, red resigns. In two-player mode it is
        // the side to move.
        const bool redResigns = computer != nullptr ? computer->getPieceColor() != COLOR_RED
                                                    : gameMode != MODE_TWO_PLAYER ||
                                                          board.isRedToMove();
        board.resign(redResigns ? COLOR_RED : COLOR_GREEN);
    } else if (question == Question::Draw) {
        board.agreeDraw();
    }
}

void PlayScene::onRuleWarning(const std::string& caption) {
    if (caption.empty()) {
        if (ruleWarning != nullptr) {
            ruleWarning->setVisible(false);
        }
        return;
    }
    if (ruleWarning == nullptr) {
        auto label = rl::Label::createWithTTF("", PopUpLayer::kFont, 60);
        label->setTextColor(kWarningColor);
        label->enableShadow();
        label->setMaxLineWidth(0.9f * visibleSize.width);
        addChild(label, 3, kRuleWarningName);
        ruleWarning = label.get();
    }
    // Places the label before the new text is set, as the landscape layout also narrows its line
    // width to the panel.
    placeRuleWarning();
    ruleWarning->setString(UserModel::getInstance()->getText(caption));
    ruleWarning->setVisible(true);
}

// Over the river, where no piece stands, of the board as it is drawn now (its scale
// follows the skin; the band under the board holds the move list); in landscape in the
// side panel, under "Check!".
void PlayScene::placeRuleWarning() {
    if (ruleWarning == nullptr) {
        return;
    }
    const rl::Rect board = shownBoard().getSprite()->getBoundingBox();
    if (isLandscape()) {
        // Hung from its top edge at 30% of the height, so that longer text grows downwards. The
        // check label stands with its foot at 33%, and so the two do not overlap.
        ruleWarning->setAnchorPoint({0.5f, 1.0f});
        ruleWarning->setMaxLineWidth(0.9f * (visibleSize.width - board.getMaxX()));
        ruleWarning->setPosition(panelCentreX(), 0.3f * visibleSize.height);
    } else {
        ruleWarning->setAnchorPoint({0.5f, 0.5f});
        ruleWarning->setPosition(board.getMidX(), board.getMidY());
    }
}

void PlayScene::showNote(const std::string& caption) {
    auto label =
        rl::Label::createWithTTF(UserModel::getInstance()->getText(caption), PopUpLayer::kFont, 60);
    label->setTextColor(kWarningColor);
    label->setMaxLineWidth(0.9f * visibleSize.width);
    label->setPosition(0.5f * visibleSize.width, 0.5f * visibleSize.height);
    rl::Label* raw = label.get();
    // One level below the pop-ups, so a note never covers a question or the pause menu. The screen
    // keeps no pointer to it; the label removes itself after 2.5 seconds and a fade of 0.3.
    addChild(label, kPopUpZOrder - 1, "NOTE_LABEL");
    raw->runAction(rl::Sequence::create(rl::DelayTime::create(kNoteSeconds),
                                        rl::FadeOut::create(0.3f), rl::CallFunc::create([raw] {
                                            // Alive to the end of the call: removal drops
                                            // the parent's reference.
                                            rl::Ptr<rl::Label> keep(raw);
                                            raw->removeFromParent();
                                        })));
}

void PlayScene::onFirstKeyClick() {
    logEvent("GameScene_onFirstKeyClick");
    onMenuBtn();
}

void PlayScene::onDoubleKey() {
    logEvent("GameScene_onDoubleKey");
}

void PlayScene::onMenuBtn() {
    XQLOG("menuBtn");
    // Works as a toggle: an open pause pop-up is closed first, then an open question, and only
    // when neither is there does a new pause pop-up appear. Both are closed without naming a
    // button.
    if (auto* open = dynamic_cast<PopUpLayer*>(getChildByName(kPausePopUpName))) {
        open->disappear();
        return;
    }
    if (auto* question = dynamic_cast<PopUpLayer*>(getChildByName(kQuestionPopUpName))) {
        question->disappear();
        return;
    }
    // Resign and Offer draw appear only if this screen offers them and the game is still running.
    auto popUp = PausePopUp::create(offersGameEnd() && !isGameFinished);
    popUp->setName(kPausePopUpName);
    popUp->setPopUpDelegate(this);
    // Above the avatars, the strips and the tutorial hand, so that its cover takes every
    // touch meant for the game below.
    addChild(popUp, kPopUpZOrder);
}

std::string PlayScene::getBoardFen() const {
    // This query and those below pass the shown board to the boardscreen helpers and change
    // nothing on the screen themselves.
    return boardscreen::boardFen(shownBoard());
}

rl::Vec2 PlayScene::getCellPoint(int col, int row) const {
    return boardscreen::cellPoint(shownBoard(), col, row);
}

bool PlayScene::getSelectedCell(int& col, int& row) const {
    return boardscreen::selectedCell(shownBoard(), col, row);
}

bool PlayScene::isCellOffered(int col, int row) const {
    return boardscreen::isCellOffered(shownBoard(), col, row);
}
