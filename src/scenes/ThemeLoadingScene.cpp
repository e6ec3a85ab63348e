#include "scenes/ThemeLoadingScene.h"

#include "data/GameMode.h"
#include "data/UserModel.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "log/Log.h"
#include "platform/PluginHelper.h"
#include "scenes/SceneFlow.h"

rl::Ptr<rl::Scene> ThemeLoadingScene::createScene() {
    auto scene = rl::Scene::create();
    auto layer = rl::makeRef<ThemeLoadingScene>();
    if (!layer->init()) {
        return nullptr;
    }
    scene->addChild(layer, 0, "ThemeLoadingScene");
    return scene;
}

std::vector<std::string> ThemeLoadingScene::themeImages(int boardType) {
    const std::string t = std::to_string(boardType);
    std::vector<std::string> names = {
        "ok_circle_btn.png",  "puzzle_frame.png", "undo_rect_btn.png", "left_wood_btn.png",
        "right_wood_btn.png", "single_check.png", "single_tap.png",    "current_mark.png",
    };
    names.push_back("chess_board_" + t + ".png");
    for (const char* stem : {"bo_", "empty_", "ma_", "tot_", "phao_", "tuong_", "xe_", "xi_"}) {
        names.push_back(std::string(stem) + "do_" + t + ".png");
        names.push_back(std::string(stem) + "xanh_" + t + ".png");
    }
    for (int k = 0; k < 10; ++k) {
        names.push_back("king_fx_5_" + std::to_string(k) + ".png");
    }
    return names;
}

bool ThemeLoadingScene::init() {
    if (!LoadingLayer::init()) {
        return false;
    }
    userModel = UserModel::getInstance();
    imageNames = themeImages(userModel->getBoardType());
    loadLayer();
    return true;
}

void ThemeLoadingScene::onEnterTransitionDidFinish() {
    LoadingLayer::onEnterTransitionDidFinish();
    XQ_ENTER("virtual void ThemeLoadingScene::onEnterTransitionDidFinish()");
    if (!loadingStarted) {
        loadingStarted = true;
        // The start-up preload has served the menu; what no screen shows now (the settings
        // backgrounds, the theme previews, the other themes) makes room for this theme.
        rl::TextureCache::getInstance()->removeUnusedTextures();
        loadImages();
    }
}

void ThemeLoadingScene::onAllImagesLoaded() {
    XQLOG("Finish loading all image");
    onFinishLoadingImage();
}

void ThemeLoadingScene::onFinishLoadingImage() {
    XQ_ENTER("virtual void ThemeLoadingScene::onFinishLoadingImage()");
    const GAME_MODE mode = userModel->getGameMode();
    if (mode != MODE_FORGO) {
        PluginHelper::getInstance()->showAdmobInterstitial();
    }
    auto next = scenes::createSceneForGameMode();
    if (!next) {
        // The mode's screen is not part of this build: back to the menu rather than
        // leaving the player on a loading screen that never ends.
        XQLOG("no screen for game mode %d", int(mode));
        next = scenes::createMenuScene();
    }
    if (next) {
        rl::Director::getInstance()->replaceScene(next);
    }
}
