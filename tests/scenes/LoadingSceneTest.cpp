/*
 * Tests the start-up screen, which loads images in two chains along with the sounds and gives way
 * to the menu when everything is done, and the list of images for a theme. The tests run frames
 * until a condition holds, then look at the texture cache, the audio engine, the logs and the
 * recorded host calls. Texture loading can outlive the frames a test runs, so a test that stops on
 * the loading screen waits for the loader before its app goes away.
 */
#include "scenes/LoadingScene.h"
#include "SceneTestSupport.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/TextureCache.h"
#include "platform/PluginHelper.h"
#include "scenes/ThemeLoadingScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A name counts as loaded when the cache holds a texture under it; one missing texture makes the
// whole answer false.
bool allPreloaded(const std::vector<std::string>& images) {
    auto* cache = rl::TextureCache::getInstance();
    return std::all_of(images.begin(), images.end(),
                       [cache](const std::string& name) { return cache->getTextureForKey(name); });
}

// Each wanted sound has to be among the preloaded ones; the order, and further sounds in the
// engine's list, make no difference.
bool allSoundsPreloaded() {
    const auto& done = rl::AudioEngine::getInstance()->getPreloadedEffects();
    const auto& wanted = LoadingScene::preloadSounds();
    return std::all_of(wanted.begin(), wanted.end(), [&done](const std::string& name) {
        return std::find(done.begin(), done.end(), name) != done.end();
    });
}

// Runs the start-up screen until the menu shows and checks, at the first frame of the menu,
// that every image and sound had been preloaded by then.
void expectMenuAfterEverythingLoaded(rl::test::HeadlessApp& app,
                                     const std::vector<std::string>& present) {
    // The plug-in helper is a shared instance, so calls recorded earlier would spoil the count of
    // startPlugin below.
    PluginHelper::getInstance()->reset();
    auto scene = LoadingScene::createScene();
    app.runScene(scene);
    EXPECT_NE(app.findByName("LoadingScene"), nullptr);
    ASSERT_TRUE(scenetest::runUntil(app, [&] { return app.findByName("MenuScene") != nullptr; }));
    EXPECT_TRUE(allPreloaded(present));
    EXPECT_TRUE(allSoundsPreloaded());
    EXPECT_EQ(PluginHelper::getInstance()->countHostCalls("startPlugin"), 1);
    EXPECT_EQ(app.findByName("LoadingScene"), nullptr);
}

TEST(LoadingSceneTest, MenuOpensOnlyAfterAllImagesAndSounds) {
    rl::test::HeadlessApp app;
    expectMenuAfterEverythingLoaded(app, LoadingScene::preloadImages());
}

TEST(LoadingSceneTest, AMissingImageStillCompletesItsChain) {
    // One name from each chain is missing, the last one among them.
    scenetest::AssetsWithout assets({"policy_btn.png", "vn_flag.png"});
    // The app looks for its files in the reduced copy. That copy is declared first and so is
    // destroyed after the app that reads from it.
    rl::test::HeadlessApp app{{assets.root()}};
    std::vector<std::string> present;
    // The two missing names can have no texture, so they are left out of the check. That the menu
    // opens at all shows that a failed load still counts towards the end of its chain.
    for (const std::string& name : LoadingScene::preloadImages()) {
        if (name != "policy_btn.png" && name != "vn_flag.png") {
            present.push_back(name);
        }
    }
    expectMenuAfterEverythingLoaded(app, present);
}

TEST(LoadingSceneTest, DatabaseOpensAndPluginsStartWhenImageTwoArrives) {
    rl::test::HeadlessApp app;
    PluginHelper::getInstance()->reset();
    auto scene = LoadingScene::createScene();
    auto* layer = dynamic_cast<LoadingScene*>(scene->getChildByName("LoadingScene"));
    ASSERT_NE(layer, nullptr);
    app.runScene(scene);
    const char* open = "Enter: void SQLiteHelper::openDatabase";
    // The run stops once the log shows the database being opened. Both chains are still unfinished
    // then, so the opening does not wait for the last image.
    ASSERT_TRUE(scenetest::runUntil(app, [&] { return app.logs().contains(open); }));
    EXPECT_FALSE(layer->isEvenChainDone());
    EXPECT_FALSE(layer->isOddChainDone());
    EXPECT_TRUE(rl::TextureCache::getInstance()->getTextureForKey("button_frame_1.png"));
    EXPECT_EQ(PluginHelper::getInstance()->countHostCalls("startPlugin"), 1);
    // The plug-ins start right after the database opens.
    const auto lines = app.logs().lines();
    // The log is copied, so the positions stay valid for the comparison. A text that is not found
    // gives the position one past the last line.
    auto at = [&](const char* text) {
        return std::find_if(
                   lines.begin(), lines.end(),
                   [&](const std::string& line) { return line.find(text) != std::string::npos; }) -
               lines.begin();
    };
    EXPECT_LT(at(open), at("host: startPlugin()"));
    // The chains were cut short in the middle, so loads may still be under way here.
    rl::TextureCache::getInstance()->waitForLoader();
}

TEST(LoadingSceneTest, DotsGrowEveryFifthOfASecondFromAFixedLeftEdge) {
    rl::test::HeadlessApp app;
    auto scene = LoadingScene::createScene();
    auto* layer = dynamic_cast<LoadingScene*>(scene->getChildByName("LoadingScene"));
    ASSERT_NE(layer, nullptr);
    // Without its update the screen never moves on to the menu, while the dots keep growing
    // because they do not depend on it.
    layer->unscheduleUpdate(); // stay on this screen
    app.runScene(scene);
    rl::Label* label = layer->getLoadingLabel();
    const float left = label->getPositionX();
    std::vector<std::string> seen;
    // Four steps make a full round, from one dot to three and then to none; the fifth shows that
    // the round starts again.
    for (int tick = 0; tick < 5; ++tick) {
        app.advance(0.2f);
        seen.push_back(label->getString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading",
                                              "Loading."}));
    // With the anchor at the left edge and the position unchanged, a longer text grows to the
    // right only and the word does not shift.
    EXPECT_FLOAT_EQ(label->getPositionX(), left);
    EXPECT_FLOAT_EQ(label->getAnchorPoint().x, 0);
    rl::TextureCache::getInstance()->waitForLoader();
}

TEST(ThemeLoadingSceneTest, ListsTheThemesThirtyFiveImages) {
    // The list needs no running app; the file checks further down do, which is why the app is
    // created after this part. The fixed positions make the order part of the test: the ten
    // king_fx images take the last places, 25 to 34.
    const auto names = ThemeLoadingScene::themeImages(6);
    ASSERT_EQ(names.size(), 35u);
    EXPECT_EQ(names[8], "chess_board_6.png");
    EXPECT_EQ(names[9], "bo_do_6.png");
    EXPECT_EQ(names[10], "bo_xanh_6.png");
    EXPECT_EQ(names[24], "xi_xanh_6.png");
    EXPECT_EQ(names[25], "king_fx_5_0.png");
    EXPECT_EQ(names[34], "king_fx_5_9.png");
    // Every one of them exists among the built assets, for every theme.
    rl::test::HeadlessApp app;
    for (int theme = 1; theme <= 6; ++theme) {
        for (const std::string& name : ThemeLoadingScene::themeImages(theme)) {
            EXPECT_TRUE(rl::FileUtils::getInstance()->isFileExist(name)) << name;
        }
    }
}

} // namespace
