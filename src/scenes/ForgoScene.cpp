#include "scenes/ForgoScene.h"

#include "data/UserModel.h"
#include "game/ForgoBoard.h"
#include "log/Log.h"
#include "platform/PluginHelper.h"
#include "scenes/ConfigForgoScene.h"
#include "scenes/SceneFlow.h"

namespace {
// The control row's spacing, as on the puzzle screen.
constexpr float CONTROL_SPACING = 1.22f;

void logEvent(const std::string& name) {
    PluginHelper::getInstance()->logFireBaseEvent(name);
}
} // namespace

rl::Ptr<rl::Scene> ForgoScene::createScene() {
    auto scene = rl::Scene::create();
    auto layer = rl::makeRef<ForgoScene>();
    layer->init();
    scene->addChild(layer.get(), 0, GameSaver::kMainLayerName);
    return scene;
}

ForgoBoard* ForgoScene::getForgoBoard() const {
    return static_cast<ForgoBoard*>(getBoard());
}

std::unique_ptr<PuzzleBoard> ForgoScene::makeBoard(int skin) {
    return ForgoBoard::createWithSkin(skin);
}

std::pair<rl::Button*, rl::Button*> ForgoScene::addLeftControls(const AddControl& add) {
    settingButton = add("setting_btn.png", -2 * CONTROL_SPACING, [this] { onSetting(); });
    configButton = add("puzzle_select_btn.png", -CONTROL_SPACING, [this] { onConfigure(); });
    return {settingButton, configButton};
}

void ForgoScene::logStartEvent() {
    PluginHelper::getInstance()->showAdmobInterstitial();
    logEvent("start_forgo_" + std::to_string(UserModel::getInstance()->getForgoStr().size() / 4));
}

rl::Ptr<rl::Scene> ForgoScene::createSameScreen() {
    return ForgoScene::createScene();
}

// Also after the AI level chooser pops back: the robot plays at the level just chosen.
void ForgoScene::onEnterTransitionDidFinish() {
    PuzzleScene::onEnterTransitionDidFinish();
    if (getIsGameFinished()) {
        return;
    }
    getForgoBoard()->updateAILevel();
    PluginHelper::getInstance()->showAdmobBanner();
}

void ForgoScene::saveGame() {
    getForgoBoard()->saveGame();
}

void ForgoScene::onPlayerWin(const std::string& message, const std::string& eventName) {
    UserModel::getInstance()->setForgoGameStr("");
    PuzzleScene::onPlayerWin(message, eventName);
}

// A fresh game with the same handicap; stopping the robot discards the stored game.
void ForgoScene::onReplay() {
    logEvent("nextBtn");
    getForgoBoard()->stopRobot();
    setIsGameFinished(true);
    PluginHelper::getInstance()->showAdmobInterstitial();
    restartWithPageTurn();
}

void ForgoScene::onSetting() {
    logEvent("setting_forgo_scene");
    UserModel::getInstance()->setIsGameSceneWaiting(true);
    getForgoBoard()->saveGame();
    if (auto settings = scenes::createSettingScene()) {
        rl::Director::getInstance()->replaceScene(settings);
    }
}

void ForgoScene::onConfigure() {
    logEvent("GameScene_hit_menu_btn");
    UserModel::getInstance()->setForgoGameStr("");
    rl::Director::getInstance()->replaceScene(ConfigForgoScene::createScene());
}

void ForgoScene::onRightAvatar() {
    PuzzleScene::onRightAvatar();
    if (auto chooser = scenes::createAILevelSettingScene()) {
        rl::Director::getInstance()->pushScene(chooser);
    }
}
