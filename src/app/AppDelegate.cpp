#include "app/AppDelegate.h"

#include "ai/xqwlight/AI_XQWLight.h"
#include "app/SampleScene.h"
#include "data/LanguageHint.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "log/Log.h"
#include "platform/AssetPaths.h"

namespace rl::app {

ResolutionPolicy AppDelegate::choosePolicy(Size frame) {
    // h / w >= 16 / 9, compared without division so that exactly 9:16 counts as tall.
    return frame.height * 9 >= frame.width * 16 ? ResolutionPolicy::FIXED_WIDTH
                                                : ResolutionPolicy::SHOW_ALL;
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
    auto scene = SampleScene::create();
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    XQLOG("Enter: %s", "virtual void AppDelegate::applicationDidEnterBackground()");
    Director::getInstance()->stopAnimation();
    AudioEngine::getInstance()->pauseAll();
}

void AppDelegate::applicationWillEnterForeground() {
    XQLOG("Enter: %s", "virtual void AppDelegate::applicationWillEnterForeground()");
    Director::getInstance()->startAnimation();
    AudioEngine::getInstance()->resumeAll();
}

} // namespace rl::app
