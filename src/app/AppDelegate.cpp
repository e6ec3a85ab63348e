#include "app/AppDelegate.h"

#include "app/SampleScene.h"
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
    Size visible = director->getVisibleSize();
    XQLOG("w = %f, h = %f", visible.width, visible.height);
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                      choosePolicy(director->getFrameSize()));
    FileUtils::getInstance()->setSearchPaths(platform::assetSearchPaths());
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
