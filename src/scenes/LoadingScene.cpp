/*
 * Carries the app from launch to the main menu. Images load on the two inherited chains, the end
 * of both leads to loadSound(), and the ready flag hands over to update(), so the scene is
 * replaced from the frame update and not from inside a texture callback.
 */
#include "scenes/LoadingScene.h"

#include "data/SQLiteHelper.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "game/SoundNames.h"
#include "log/Log.h"
#include "platform/PluginHelper.h"
#include "scenes/SceneFlow.h"

rl::Ptr<rl::Scene> LoadingScene::createScene() {
    auto scene = rl::Scene::create();
    auto layer = rl::makeRef<LoadingScene>();
    if (!layer->init()) {
        return nullptr;
    }
    scene->addChild(layer, 0, "LoadingScene");
    return scene;
}

const std::vector<std::string>& LoadingScene::preloadImages() {
    static const std::vector<std::string> names = {
        "attack_btn_25.png",     "back_btn.png",       "button_frame_1.png",
        "clear_level_btn.png",   "policy_btn.png",     "uk_circle.png",
        "vn_circle.png",         "computer_icon.png",  "empty_btn.png",
        "follow_arrow_btn.png",  "rate_btn.png",       "green_x0_mark.png",
        "human_icon.png",        "menu_btn.png",       "new_red.png",
        "more_game_btn.png",     "new_game_frame.png", "ok_btn.png",
        "player_thinking_3.png", "popup_bg_50.png",    "setting_bg.png",
        "sound_off.png",         "sound_on.png",       "ok_btn_empty.png",
        "ok_btn_small.png",      "style_board_1.jpg",  "style_board_2.jpg",
        "style_board_3.jpg",     "style_board_4.jpg",  "style_board_5.jpg",
        "style_board_6.jpg",     "hot_red.png",        "menu_frame_tall.png",
        "uk_flag.png",           "vn_flag.png",
    };
    return names;
}

const std::vector<std::string>& LoadingScene::preloadSounds() {
    static const std::vector<std::string> names = {
        sounds::CAPTURE, sounds::MOVE, sounds::LOSE, sounds::WIN, sounds::GAME_START, sounds::CHECK,
    };
    return names;
}

bool LoadingScene::init() {
    if (!LoadingLayer::init()) {
        return false;
    }
    // The list must be in place before loadImages(), which takes its length and starts the chains
    // from it.
    imageNames = preloadImages();
    loadLayer();
    scheduleUpdate();
    loadImages();
    return true;
}

void LoadingScene::imageLoadedConcurrently(rl::Texture* texture, int index) {
    // Index 2 is the second image of the even chain, so the database opens while other images are
    // still loading. Both chains must end before ready is set, so this has run by the time
    // update() asks for the texts. A list of fewer than three images would skip it.
    if (index == 2) {
        SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
        PluginHelper::getInstance()->startPlugin();
    }
    LoadingLayer::imageLoadedConcurrently(texture, index);
}

void LoadingScene::onAllImagesLoaded() {
    loadSound();
}

void LoadingScene::loadSound() {
    for (const std::string& sound : preloadSounds()) {
        rl::AudioEngine::getInstance()->preloadEffect(sound);
    }
    // Set last, so update() cannot leave the screen before the sounds are requested.
    ready = true;
}

void LoadingScene::update(float) {
    if (!ready) {
        return;
    }
    // Unscheduled first, so the step runs once even if no menu can be created and this screen
    // stays.
    unscheduleUpdate();
    // The texts come before the menu, which builds its button titles while it is being created.
    SQLiteHelper::getInstance()->getLanguageData();
    if (auto menu = scenes::createMenuScene()) {
        rl::Director::getInstance()->replaceScene(menu);
    } else {
        XQLOG("no main menu to open");
    }
}
