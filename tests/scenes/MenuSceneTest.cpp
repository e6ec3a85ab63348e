#include "scenes/MenuScene.h"
#include "SceneTestSupport.h"
#include "data/SQLiteHelper.h"
#include "data/UserModel.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "platform/PluginHelper.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> kEnglishTitles = {
    "Single Player", "Two Players", "Endgame", "Forgo Pieces", "Setting", "Rate", "Set Up"};

// The menu as start-up leaves it: the content database open, the texts loaded, a fresh
// stored document in English.
class MenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
        SQLiteHelper::getInstance()->getLanguageData();
        UserModel::getInstance()->setLanguage(LANGUAGE_ENGLISH);
        UserModel::getInstance()->commitSetting();
        PluginHelper::getInstance()->reset();
        open();
    }
    void TearDown() override { rl::TextureCache::getInstance()->waitForLoader(); }
    void open() {
        auto scene = MenuScene::createScene();
        menu = dynamic_cast<MenuScene*>(scene->getChildByName("MenuScene"));
        app.runScene(scene);
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> texts;
        for (rl::Label* label : menu->getTitleLabels()) {
            texts.push_back(label->getString());
        }
        return texts;
    }
    rl::Button* button(const char* name) { return app.findByName<rl::Button>(name); }
    const std::vector<std::string>& events() { return PluginHelper::getInstance()->getEvents(); }

    rl::test::HeadlessApp app;
    MenuScene* menu = nullptr;
};

TEST_F(MenuSceneTest, ShowsTheSevenButtonsWithTheirBadges) {
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(titles(), kEnglishTitles);
    for (const std::string& title : kEnglishTitles) {
        EXPECT_NE(app.findByText(title), nullptr) << title;
    }
    auto badge = [&](const char* name) {
        auto* sprite = dynamic_cast<rl::Sprite*>(button(name)->getChildByName("badge"));
        return sprite ? sprite->getFileName() : std::string();
    };
    EXPECT_EQ(badge("singlePlayerBtn"), "hot_red.png");
    EXPECT_EQ(badge("forgoBtn"), "new_red.png");
    EXPECT_EQ(badge("twoPlayerBtn"), "");
    // The ring sits on the flag of the language in use.
    EXPECT_EQ(menu->getSelectionRing()->getPosition().x, button("ukFlag")->getPosition().x);
}

TEST_F(MenuSceneTest, LanguageSwitchRoundTripRestoresTheSevenTitles) {
    app.tap(button("vnFlag"));
    app.frames(1);
    const std::vector<std::string> vietnamese = {"Chơi với máy", "Hai người chơi", "Cờ thế",
                                                 "Chấp quân",    "Cài đặt",        "Đánh giá",
                                                 "Xếp cờ"};
    EXPECT_EQ(titles(), vietnamese);
    EXPECT_EQ(UserModel::getInstance()->getLanguage(), LANGUAGE_VIETNAMESE);
    EXPECT_EQ(menu->getSelectionRing()->getPosition().x, button("vnFlag")->getPosition().x);

    // Rebuilt from the stored document, the menu comes back in Vietnamese.
    open();
    app.frames(1);
    EXPECT_EQ(titles(), vietnamese);

    app.tap(button("ukFlag"));
    app.frames(1);
    EXPECT_EQ(titles(), kEnglishTitles);
    EXPECT_EQ(events(), (std::vector<std::string>{"Vietnam_menu", "UK_menu"}));
}

TEST_F(MenuSceneTest, TappingTheFlagInUseStoresNothing) {
    app.logs().clear();
    app.tap(button("ukFlag"));
    app.frames(1);
    EXPECT_EQ(titles(), kEnglishTitles);
    EXPECT_FALSE(app.logs().contains("void UserModel::commitSetting()"));
    EXPECT_EQ(events(), std::vector<std::string>{"UK_menu"});
}

TEST_F(MenuSceneTest, RateOpensTheStorePageAndStays) {
    rl::Application::getInstance()->clearOpenedURLs();
    app.tap(button("rateBtn"));
    app.frames(2);
    EXPECT_EQ(rl::Application::getInstance()->getOpenedURLs(),
              std::vector<std::string>{PluginHelper::kRateUrl});
    EXPECT_EQ(events(), std::vector<std::string>{"Like_btn"});
    EXPECT_NE(app.findByName("MenuScene"), nullptr);
}

TEST_F(MenuSceneTest, SinglePlayerGoesThroughTheThemeLoadingScreen) {
    UserModel::getInstance()->setGameMode(MODE_PUZZLE);
    app.tap(button("singlePlayerBtn"));
    app.frames(1);
    EXPECT_EQ(UserModel::getInstance()->getGameMode(), MODE_SINGLE_PLAYER);
    EXPECT_NE(app.findByName("ThemeLoadingScene"), nullptr);
    EXPECT_EQ(events(), std::vector<std::string>{"singlePlayerBtn"});
    // The theme preloads, an interstitial is asked for, and a screen replaces the loader.
    ASSERT_TRUE(scenetest::runUntil(app, [&] { return !app.findByName("ThemeLoadingScene"); }));
    EXPECT_EQ(PluginHelper::getInstance()->countHostCalls("showAdmobInterstitial"), 1);
    EXPECT_NE(app.findByName("MAIN_SCENE_LAYER"), nullptr); // the game screen
    EXPECT_NE(app.findByImage("chess_board_1.png"), nullptr);
}

TEST_F(MenuSceneTest, ForgoPiecesOpensTheHandicapSetUpWithoutAnAdvertisement) {
    // No saved handicap game: the set-up screen, after the theme, and no interstitial.
    app.tap(button("forgoBtn"));
    app.frames(1);
    EXPECT_EQ(UserModel::getInstance()->getGameMode(), MODE_FORGO);
    EXPECT_EQ(events(), std::vector<std::string>{"Forgo_Btn"});
    ASSERT_TRUE(scenetest::runUntil(app, [&] { return !app.findByName("ThemeLoadingScene"); }));
    EXPECT_EQ(app.findByName("MenuScene"), nullptr);
    EXPECT_NE(app.scene(), nullptr);
    EXPECT_EQ(PluginHelper::getInstance()->countHostCalls("showAdmobInterstitial"), 0);
}

TEST_F(MenuSceneTest, BackKeyOnceDoesNothingTwiceEndsTheApp) {
    app.back();
    app.frames(5);
    EXPECT_FALSE(app.director()->isEnded());
    app.frames(70);
    app.back();
    app.frames(10);
    EXPECT_FALSE(app.director()->isEnded());
    app.back();
    app.frames(1);
    EXPECT_TRUE(app.director()->isEnded());
}

TEST_F(MenuSceneTest, CachePuzzleReadsTheNextPuzzleAhead) {
    MenuScene::cachePuzzle(0);
    EXPECT_EQ(SQLiteHelper::getInstance()->getCachePuzzle(), 1);
    EXPECT_FALSE(SQLiteHelper::getInstance()->getPuzzleStr().empty());
}

} // namespace
