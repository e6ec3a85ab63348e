#include "SceneTestSupport.h"
#include "data/SQLiteHelper.h"
#include "data/UserModel.h"
#include "engine/Button.h"
#include "engine/TextureCache.h"
#include "game/PuzzleProgress.h"
#include "scenes/MenuScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>

namespace {

// Endgame starts the prefetch of the next puzzle on a thread of its own while the main
// thread goes on through the theme loading screen to the puzzle screen; both use the
// content database (ThreadSanitizer watches them meet).
TEST(MenuThreadsTest, EndgamePrefetchesTheNextPuzzleWhileThePuzzleScreenOpens) {
    rl::test::HeadlessApp app;
    SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
    SQLiteHelper::getInstance()->getLanguageData();
    UserModel::getInstance()->loadSetting();
    auto scene = MenuScene::createScene();
    app.runScene(scene);
    app.tap(app.findByName("puzzleBtn"));
    app.frames(1);
    EXPECT_EQ(UserModel::getInstance()->getGameMode(), MODE_PUZZLE);
    ASSERT_TRUE(scenetest::runUntil(app, [&] { return !app.findByName("ThemeLoadingScene"); }));
    EXPECT_NE(app.scene(), nullptr);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!app.logs().contains("Enter: static void MenuScene::cachePuzzle(int)") &&
           std::chrono::steady_clock::now() < giveUp) {
        app.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(app.logs().contains("Enter: static void MenuScene::cachePuzzle(int)"));
    // As the shell does at exit: the prefetch is over before the process-wide state goes.
    puzzleprogress::waitForFetchesAhead();
    rl::TextureCache::getInstance()->waitForLoader();
}

// The fetch ahead asks for the puzzle the screen will show: a stored index outside the
// database (negative, the count, the largest int) is read as the first puzzle before any
// arithmetic, as the puzzle screen reads it.
TEST(MenuThreadsTest, EndgameFetchesAheadThePuzzleShownWhateverTheStoredIndex) {
    rl::test::HeadlessApp app;
    SQLiteHelper* content = SQLiteHelper::getInstance();
    content->openDatabase("chesspuzzle.db");
    ASSERT_GT(content->getCount(), 5);
    for (const int stored : {-1, content->getCount(), std::numeric_limits<int>::max()}) {
        UserModel::getInstance()->setPuzzle(stored);
        auto menu = MenuScene::createScene();
        app.runScene(menu);
        content->getPuzzleStr(5); // something else in the one-entry cache
        UserModel::getInstance()->setPuzzle(stored);
        app.tap(app.findByName("puzzleBtn"));
        puzzleprogress::waitForFetchesAhead();
        EXPECT_EQ(content->getCachePuzzle(), 1) << stored;
        ASSERT_TRUE(scenetest::runUntil(app, [&] { return !app.findByName("ThemeLoadingScene"); }));
    }
    UserModel::getInstance()->setPuzzle(0);
    puzzleprogress::waitForFetchesAhead();
    rl::TextureCache::getInstance()->waitForLoader();
}

} // namespace
