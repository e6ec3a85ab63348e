#include "scenes/ConfigForgoScene.h"

#include "data/UserModel.h"
#include "game/DemoBoard.h"
#include "log/Log.h"
#include "platform/PluginHelper.h"
#include "scenes/BoardSkinScale.h"
#include "scenes/ControlActions.h"
#include "scenes/SceneFlow.h"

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

    auto title = rl::Label::createWithTTF(model->getText("Configure The Board"), TITLE_FONT, 100,
                                          rl::Size{0, 0}, rl::TextHAlignment::CENTER);
    title->setTextColor(TITLE_COLOR);
    title->setAnchorPoint(rl::Vec2{0.5f, 1.0f});
    title->setPosition(w / 2, 0.95f * h);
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
    return true;
}

// A handicap game without a handicap is an ordinary game against the computer.
void ConfigForgoScene::onConfirm() {
    XQLOG("okBtn");
    scenes::logEvent("ok_config_forgo_scene");
    UserModel* model = UserModel::getInstance();
    model->commitSetting();
    if (!model->getForgoStr().empty()) {
        openScreen(scenes::createForgoScene());
        return;
    }
    model->setGameMode(MODE_SINGLE_PLAYER);
    openScreen(scenes::createGameScene());
}

void ConfigForgoScene::onFirstKeyClick() {
    UserModel::getInstance()->commitSetting();
    rl::Director::getInstance()->popScene();
}
