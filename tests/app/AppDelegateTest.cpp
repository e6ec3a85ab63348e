#include "app/AppDelegate.h"
#include "HeadlessApp.h"
#include "ai/xqwlight/AI_XQWLight.h"
#include "data/UserDataController.h"
#include "data/UserModel.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "platform/AssetPaths.h"
#include "scenes/GameSaver.h"
#include "scenes/GameScene.h"
#include "scenes/SceneFlow.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace rl::app {
namespace {

TEST(AppDelegateTest, TallFramesUseFixedWidthLandscapeOnesFixedHeightAndTheRestShowAll) {
    struct Case {
        Size frame;
        ResolutionPolicy policy;
    };
    // The cases sit on both limits and one pixel beside them. 1080x1920 is just tall enough for a
    // fixed width and 1080x1919 is not; 1920x1440 is just wide enough for a fixed height and
    // 1919x1440 is not.
    const Case cases[] = {
        {{1080, 2340}, ResolutionPolicy::FIXED_WIDTH},
        {{1080, 1920}, ResolutionPolicy::FIXED_WIDTH}, // exactly 9:16
        {{720, 1280}, ResolutionPolicy::FIXED_WIDTH},
        {{1080, 1919}, ResolutionPolicy::SHOW_ALL},
        {{1536, 2048}, ResolutionPolicy::SHOW_ALL},
        {{1919, 1440}, ResolutionPolicy::SHOW_ALL},
        {{1920, 1440}, ResolutionPolicy::FIXED_HEIGHT}, // exactly 4:3
        {{1920, 1080}, ResolutionPolicy::FIXED_HEIGHT},
        {{3440, 1440}, ResolutionPolicy::FIXED_HEIGHT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppDelegate::choosePolicy(c.frame), c.policy)
            << c.frame.width << "x" << c.frame.height;
    }
}

class AppDelegateLaunchTest : public ::testing::Test {
protected:
    // Declared before the delegate, so the app is there when the delegate is built and is still
    // there when it is destroyed.
    test::HeadlessApp app;
    AppDelegate delegate;
};

TEST_F(AppDelegateLaunchTest, LaunchSetsTheViewLookupFoldersAndFirstScene) {
    app.director()->setFrameSize(1080, 2340);
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    app.frames(1);
    auto* director = app.director();
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 60);
    EXPECT_EQ(director->getResolutionPolicy(), ResolutionPolicy::FIXED_WIDTH);
    EXPECT_FLOAT_EQ(director->getVisibleSize().width, 1440);
    // The width is fixed at 1440 and the height follows the frame's shape: 1440 * 2340 / 1080 =
    // 3120.
    EXPECT_FLOAT_EQ(director->getVisibleSize().height, 3120);
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths(), platform::assetSearchPaths());
    EXPECT_TRUE(app.logs().contains("w = 1080.000000, h = 2340.000000"));
    ASSERT_NE(app.scene(), nullptr);
    EXPECT_NE(app.findByName("LoadingScene"), nullptr);
}

// A Vietnamese locale switches a first-time player to Vietnamese and stores it.
TEST_F(AppDelegateLaunchTest, LaunchAppliesTheLocaleLanguageHintAtTheFirstFrame) {
    ::setenv("LC_ALL", "vi_VN.UTF-8", 1);
    // The variable has to be set before launch and to stay until the frame has run, as the hint is
    // applied in that frame. Unsetting it afterwards keeps it out of the tests that follow in the
    // same process.
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    app.frames(1);
    ::unsetenv("LC_ALL");
    EXPECT_EQ(UserModel::getInstance()->getLanguage(), 1);
    // Reads the stored text itself, since the model's getter alone would not show that the choice
    // was written.
    const std::string stored =
        rl::UserDefault::getInstance()->getStringForKey(UserDataController::STORE_KEY, "");
    EXPECT_NE(stored.find("\"LANGUAGE_KEY\":1"), std::string::npos) << stored;
}

TEST_F(AppDelegateLaunchTest, LaunchGivesXqwlightTheAssetLookup) {
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    EXPECT_EQ(AI_XQWLight::findAsset("fonts/arial.ttf"),
              FileUtils::getInstance()->fullPathForFilename("fonts/arial.ttf"));
}

TEST_F(AppDelegateLaunchTest, BackgroundStopsTheLoopAndTheSound) {
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    app.frames(1);
    delegate.applicationDidEnterBackground();
    EXPECT_FALSE(app.director()->isAnimationRunning());
    EXPECT_TRUE(AudioEngine::getInstance()->isPaused());
    // The headless app is asked for five more frames while in the background; an unchanged total
    // shows that the director ignored them.
    uint64_t frames = app.director()->getTotalFrames();
    app.frames(5);
    EXPECT_EQ(app.director()->getTotalFrames(), frames);
    delegate.applicationWillEnterForeground();
    EXPECT_TRUE(app.director()->isAnimationRunning());
    EXPECT_FALSE(AudioEngine::getInstance()->isPaused());
    EXPECT_TRUE(
        app.logs().contains("Enter: virtual void AppDelegate::applicationDidEnterBackground()"));
}

// The main layer of a game screen, as the app delegate finds it on going to the background.
class SavingLayer : public Node, public GameSaver {
public:
    explicit SavingLayer(bool plain) : plain_(plain) {}
    void saveGame() override { ++saves; }
    bool isPlainGameScreen() const override { return plain_; }
    int saves = 0;

private:
    bool plain_;
};

TEST_F(AppDelegateLaunchTest, BackgroundSavesTheRunningGameScreenOnly) {
    for (bool plain : {true, false}) {
        SCOPED_TRACE(plain);
        // The log is emptied in each round, or the message of the plain round would still be found
        // in the second one, where it must be missing.
        app.logs().clear();
        auto scene = Scene::create();
        auto layer = makeRef<SavingLayer>(plain);
        // The name is how the delegate finds the layer, so it has to be exactly this constant.
        scene->addChild(layer, 0, GameSaver::kMainLayerName);
        app.runScene(scene);
        delegate.applicationDidEnterBackground();
        // Both kinds of screen are saved once; only the plain one is also named in the log.
        EXPECT_EQ(layer->saves, 1);
        EXPECT_EQ(app.logs().contains("game scene running!"), plain);
        delegate.applicationWillEnterForeground();
    }
    // A screen without a main layer (the menu) saves nothing, and a layer of that name that
    // is not a game screen is left alone.
    auto scene = Scene::create();
    // A bare Node carries the right name but is no GameSaver, so it offers nothing to save.
    scene->addChild(Node::create(), 0, GameSaver::kMainLayerName);
    app.runScene(scene);
    delegate.applicationDidEnterBackground();
    EXPECT_FALSE(app.logs().contains("void UserModel::commitSetting()"));
}

TEST_F(AppDelegateLaunchTest, BackgroundSavesAGameScreenUnderAPushedChooser) {
    // The level chooser is pushed over the game from the computer's avatar; going to the
    // background there must still store the game underneath.
    auto game = Scene::create();
    auto layer = makeRef<SavingLayer>(true);
    game->addChild(layer, 0, GameSaver::kMainLayerName);
    app.runScene(game);
    app.director()->pushScene(Scene::create());
    // The frame lets the push take effect, and the count of two confirms that the game scene now
    // lies underneath.
    app.frames(1);
    ASSERT_EQ(app.director()->getSceneCount(), 2);
    delegate.applicationDidEnterBackground();
    EXPECT_EQ(layer->saves, 1);
}

TEST_F(AppDelegateLaunchTest, AResizedWindowGetsThePolicyOfItsNewShape) {
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    delegate.applicationDidChangeFrameSize({1536, 2048});
    EXPECT_EQ(app.director()->getResolutionPolicy(), ResolutionPolicy::SHOW_ALL);
    // Showing the whole design keeps its full height of 2560, while the fixed width below
    // stretches the height to 3120 again.
    EXPECT_FLOAT_EQ(app.director()->getVisibleSize().height, 2560);
    delegate.applicationDidChangeFrameSize({1080, 2340});
    EXPECT_EQ(app.director()->getResolutionPolicy(), ResolutionPolicy::FIXED_WIDTH);
    EXPECT_FLOAT_EQ(app.director()->getVisibleSize().height, 3120);
}

// Once a resized window has rested for a moment, a game screen opens again in the layout of
// the new shape; a size that keeps changing keeps the screen waiting.
TEST_F(AppDelegateLaunchTest, AResizedWindowReopensTheGameScreenInItsNewLayoutOnceItRests) {
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    UserModel* model = UserModel::getInstance();
    model->setIsFirstOpen(false);
    model->setTwoPlayerStr("");
    model->setGameMode(MODE_TWO_PLAYER);
    auto scene = scenes::createGameScene();
    app.runScene(scene);
    app.frames(1);
    // Looks the game screen up afresh at each call and gives null when no scene runs or its main
    // layer is not a GameScene. Comparing the pointers then tells whether the screen was opened
    // anew.
    const auto game = [this] {
        Scene* running = app.director()->getRunningScene();
        return running ? dynamic_cast<GameScene*>(running->getChildByName(GameSaver::kMainLayerName))
                       : nullptr;
    };
    GameScene* before = game();
    ASSERT_NE(before, nullptr);
    ASSERT_FALSE(before->isLandscape());
    delegate.applicationDidChangeFrameSize({1600, 1080});
    // The second size arrives after half a delay and starts the wait again. At the first check
    // 1.25 delays have passed since the first size but only 0.75 since the second, so the old
    // screen must still be there; one more delay brings that to 1.75 and the new screen must have
    // opened.
    app.advance(0.5f * AppDelegate::kRelayoutDelay);
    delegate.applicationDidChangeFrameSize({1920, 1080});
    app.advance(0.75f * AppDelegate::kRelayoutDelay);
    EXPECT_EQ(game(), before);
    app.advance(AppDelegate::kRelayoutDelay);
    GameScene* after = game();
    ASSERT_NE(after, nullptr);
    // The old pointer is only compared here, not followed, because its screen has been replaced.
    EXPECT_NE(after, before);
    EXPECT_TRUE(after->isLandscape());
}

} // namespace
} // namespace rl::app
