#include "app/AppDelegate.h"

#include "ai/xqwlight/AI_XQWLight.h"
#include "data/LanguageHint.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "log/Log.h"
#include "platform/AssetPaths.h"
#include "scenes/GameSaver.h"
#include "scenes/SceneFlow.h"

namespace rl::app {

ResolutionPolicy AppDelegate::choosePolicy(Size frame) {
    // h / w >= 16 / 9, compared without division so that exactly 9:16 counts as tall.
    if (frame.height * 9 >= frame.width * 16) {
        return ResolutionPolicy::FIXED_WIDTH;
    }
    // A landscape window (at least 4:3) gets the full height and a wider design area,
    // which the screens with a board lay out with a side panel.
    if (frame.width * 3 >= frame.height * 4) {
        return ResolutionPolicy::FIXED_HEIGHT;
    }
    return ResolutionPolicy::SHOW_ALL;
}

AppDelegate::~AppDelegate() {
    if (Director* director = Director::getInstanceIfAlive()) {
        director->getScheduler()->unschedule("notices", &notices_);
        director->getScheduler()->unschedule("openRecord", &recordToOpen_);
        director->getScheduler()->unschedule("relayout", this);
    }
}

bool AppDelegate::applicationDidFinishLaunching() {
    auto* director = Director::getInstance();
    director->setAnimationInterval(kFrameInterval);
    // Before the design resolution is set, the visible size is the frame's.
    Size frame = director->getFrameSize();
    XQLOG("w = %f, h = %f", frame.width, frame.height);
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, choosePolicy(frame));
    FileUtils::getInstance()->setSearchPaths(platform::assetSearchPaths());
    // The engines cannot see the engine layer; XQWLight finds its opening book through this.
    AI_XQWLight::setAssetLookup([](const std::string& name) {
        return FileUtils::getInstance()->fullPathForFilename(name);
    });
    // The desktop's language hint is the user's locale. Like a host's hint it is handed over
    // to the main thread and applied there, at the first frame.
    postLanguageHint(localeLanguageHint());
    director->getScheduler()->schedule([](float) { runPendingLanguageHint(); }, this, 0, true,
                                       "languageHint", false);
    director->getScheduler()->schedule([this](float dt) { notices_.update(dt); }, &notices_, 0,
                                       false, "notices", false);
    if (recordToOpen_) {
        // Once the menu runs (after the loading screen), the record opens over it.
        director->getScheduler()->schedule(
            [this](float) {
                Scene* running = Director::getInstance()->getRunningScene();
                if (!recordToOpen_ || running == nullptr ||
                    running->getChildByName("MenuScene") == nullptr) {
                    return;
                }
                auto record = scenes::createRecordScene(*recordToOpen_);
                recordToOpen_.reset();
                if (record) {
                    Director::getInstance()->pushScene(record);
                }
            },
            &recordToOpen_, 0, false, "openRecord", false);
    }
    auto scene = scenes::createLoadingScene();
    if (!scene) {
        return false;
    }
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    XQLOG("Enter: %s", "virtual void AppDelegate::applicationDidEnterBackground()");
    auto* director = Director::getInstance();
    director->stopAnimation();
    AudioEngine::getInstance()->pauseAll();
    // Only the game, puzzle and handicap screens name their main layer so. The game screen
    // may sit under a chooser pushed over it (the AI level from the computer's avatar):
    // look through the whole stack, the running scene first, so the game is never lost.
    for (int i = director->getSceneCount() - 1; i >= 0; --i) {
        Scene* scene = director->getSceneAt(i);
        Node* main = scene ? scene->getChildByName(GameSaver::kMainLayerName) : nullptr;
        if (auto* saver = dynamic_cast<GameSaver*>(main)) {
            if (saver->isPlainGameScreen()) {
                XQLOG("game scene running!");
            }
            saver->saveGame();
            break;
        }
    }
}

void AppDelegate::applicationDidChangeFrameSize(Size frame) {
    // A resized window gets the policy that suits its new shape; the design stays 1440 × 2560.
    auto* director = Director::getInstance();
    director->setFrameSize(frame.width, frame.height);
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, choosePolicy(frame));
    // A board screen is laid out for one view size: once the resizing has rested a moment it
    // is saved and opened again in the new layout (each new size restarts the wait).
    director->getScheduler()->schedule([](float) { scenes::reopenRunningBoardScreen(); }, this,
                                       kRelayoutDelay, true, "relayout", false);
}

void AppDelegate::applicationWillEnterForeground() {
    XQLOG("Enter: %s", "virtual void AppDelegate::applicationWillEnterForeground()");
    Director::getInstance()->startAnimation();
    AudioEngine::getInstance()->resumeAll();
}

} // namespace rl::app
