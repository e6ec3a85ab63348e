#include "scenes/ConfigForgoScene.h"

#include "data/UserModel.h"
#include "game/DemoBoard.h"
#include "game/Hand.h"
#include "game/Piece.h"
#include "log/Log.h"
#include "platform/PluginHelper.h"
#include "scenes/BoardSkinScale.h"
#include "scenes/ControlActions.h"
#include "scenes/HardKeyLayer.h"
#include "scenes/QuestionPopUp.h"
#include "scenes/SceneFlow.h"

#include <algorithm>
#include <limits>

namespace {
const rl::Color4B BACKGROUND{235, 234, 212, 255};
const rl::Color4B TITLE_COLOR{79, 93, 115, 255};
constexpr const char* TITLE_FONT = "fonts/UTM_Rockwell.ttf";

// A screen that does not exist leaves this one on show.
void openScreen(rl::Ptr<rl::Scene> next) {
    if (next) {
        rl::Director::getInstance()->replaceScene(next);
    }
}
} // namespace

rl::Ptr<rl::Scene> ConfigForgoScene::createScene() {
    auto scene = rl::Scene::create();
    auto layer = rl::makeRef<ConfigForgoScene>();
    layer->init();
    scene->addChild(layer.get());
    return scene;
}

ConfigForgoScene::ConfigForgoScene() = default;

// The board image is a child of this screen and may outlive the board for a moment: the
// board cuts its boxes' callbacks as it goes.
ConfigForgoScene::~ConfigForgoScene() {
    board.reset();
}

bool ConfigForgoScene::init() {
    if (!initWithColor(BACKGROUND, BACKGROUND)) {
        return false;
    }
    visibleSize = rl::Director::getInstance()->getVisibleSize();
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    UserModel* model = UserModel::getInstance();
    PluginHelper::getInstance()->hideAdmobBanner();

    addChild(HardKeyLayer::create(this));

    auto back = rl::Button::create("back_btn.png");
    back->setPressedActionEnabled(true);
    back->setScale(0.75f);
    back->setAnchorPoint(rl::Vec2{0.0f, 1.0f});
    back->setPosition(0.03f * w, 0.965f * h);
    scenes::onRelease(back.get(), [this] { goBack(); });
    addChild(back, 1, BACK_NAME);

    auto title = rl::Label::createWithTTF(model->getText("Configure The Board"), TITLE_FONT, 100,
                                          rl::Size{0, 0}, rl::TextHAlignment::CENTER);
    title->setTextColor(TITLE_COLOR);
    title->setAnchorPoint(rl::Vec2{0.5f, 1.0f});
    // Centred, unless that would put it under the back button.
    const float clear =
        back->getBoundingBox().getMaxX() + 0.02f * w + title->getContentSize().width / 2;
    title->setPosition(std::max(w / 2, clear), 0.95f * h);
    addChild(title, 1);

    const int skin = model->getBoardType();
    board = DemoBoard::createWithSkin(skin);
    rl::Sprite* sprite = board->getSprite();
    sprite->setAnchorPoint(rl::Vec2{0.5f, 0.5f});
    sprite->setPosition(w / 2, h / 2);
    addChild(sprite);
    boardskin::apply(this, sprite, skin, visibleSize, board->getBoardHeight());

    auto confirm = rl::Button::create("ok_circle_btn.png");
    confirm->setPressedActionEnabled(true);
    confirm->setAnchorPoint(rl::Vec2{0.5f, 0.0f});
    confirm->setPosition(w / 2, 0.05f * h);
    confirm->setName(CONFIRM_NAME);
    scenes::onRelease(confirm.get(), [this] { onConfirm(); });
    addChild(confirm, 1);
    confirmButton = confirm.get();

    forgoOnEntry = model->getForgoStr();
    gameInProgress = !model->getForgoGameStr().empty();
    greyForgonePieces();
    followTouches();
    return true;
}

void ConfigForgoScene::followTouches() {
    auto listener = rl::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](rl::Touch*, rl::Event*) { return true; };
    listener->onTouchEnded = [this](rl::Touch*, rl::Event*) {
        scheduleOnce([this](float) { greyForgonePieces(); }, 0, "greyForgone");
    };
    listener->onTouchCancelled = listener->onTouchEnded;
    // A node drawn above everything, which claims each touch without swallowing it.
    auto watcher = rl::Node::create();
    addChild(watcher, std::numeric_limits<int>::max(), "touchWatcher");
    rl::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, watcher.get());
}

// A forgone piece is greyed, so the pieces that stay for the game stand out.
void ConfigForgoScene::greyForgonePieces() {
    for (Hand* hand : {board->getRedHand(), board->getGreenHand()}) {
        for (Piece* piece : hand->pieceList()) {
            const rl::Button* box = board->findBox(board->getPieceName(piece));
            if (box != nullptr) {
                piece->getButton()->setColor(box->getTag() == 0 ? FORGONE_TINT
                                                                : rl::Color3B::WHITE);
            }
        }
    }
}

void ConfigForgoScene::onConfirm() {
    XQLOG("okBtn");
    scenes::logEvent("ok_config_forgo_scene");
    if (leaving || getChildByName(QUESTION_NAME) != nullptr) {
        return;
    }
    if (!gameInProgress) {
        startChosenGame();
        return;
    }
    auto question = QuestionPopUp::create(kReplaceGameText, "New Game", kCancelText);
    question->setPopUpDelegate(this);
    addChild(question, 10, QUESTION_NAME);
}

void ConfigForgoScene::onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE button) {
    if (button == BTN_NEW_GAME) {
        startChosenGame();
    }
}

// The new game replaces any stored one. A handicap game without a handicap is an ordinary
// game against the computer.
void ConfigForgoScene::startChosenGame() {
    if (leaving) {
        return;
    }
    leaving = true;
    UserModel* model = UserModel::getInstance();
    model->setForgoGameStr("");
    model->commitSetting();
    if (!model->getForgoStr().empty()) {
        openScreen(scenes::createForgoScene());
        return;
    }
    model->setGameMode(MODE_SINGLE_PLAYER);
    openScreen(scenes::createGameScene());
}

void ConfigForgoScene::goBack() {
    if (leaving) {
        return;
    }
    leaving = true;
    UserModel* model = UserModel::getInstance();
    model->setForgoStr(forgoOnEntry);
    model->commitSetting();
    openScreen(gameInProgress ? scenes::createForgoScene() : scenes::createMenuScene());
}

// The back key closes the question when it is open, else leaves as the back button does.
void ConfigForgoScene::onFirstKeyClick() {
    if (auto* question = dynamic_cast<PopUpLayer*>(getChildByName(QUESTION_NAME))) {
        question->disappear();
        return;
    }
    goBack();
}
