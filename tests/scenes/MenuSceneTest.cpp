/*
 * Tests the main menu: its titles and badges, the language switch, the entries that lead to other
 * screens, the link for rating and the back key. The fixture prepares the content database, the
 * texts and the stored settings before it builds the menu, since the menu takes its language from
 * them. Tests tap buttons by name, run frames, and compare the titles, the user model and the
 * events kept by the plug-in helper. The last test builds its own app for each case, because it
 * needs assets whose database is missing or damaged.
 */
#include "scenes/MenuScene.h"
#include "SceneTestSupport.h"
#include "data/SQLiteHelper.h"
#include "data/UserDataController.h"
#include "data/UserModel.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "platform/PluginHelper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

// The titles are compared as a whole list, so the order here has to match that of the menu's title
// labels.
const std::vector<std::string> kEnglishTitles = {
    "Single Player", "Two Players", "Endgame", "Forgo Pieces", "Setting", "Rate", "My games",
    "Set Up"};

// The menu as start-up leaves it: the content database open, the texts loaded, a fresh
// stored document in English.
class MenuSceneTest : public ::testing::Test {
protected:
    // The menu is opened last, when the texts and the language are in place. The recorded plug-in
    // calls are cleared just before that, so the event lists in the tests start empty.
    void SetUp() override {
        SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
        SQLiteHelper::getInstance()->getLanguageData();
        UserModel::getInstance()->setLanguage(LANGUAGE_ENGLISH);
        UserModel::getInstance()->commitSetting();
        PluginHelper::getInstance()->reset();
        open();
    }
    // The menu or the theme screen may still have textures loading when a test ends; they are
    // waited for while the fixture's app still exists.
    void TearDown() override { rl::TextureCache::getInstance()->waitForLoader(); }
    // Tests call this again to rebuild the menu. It replaces the running scene and the menu
    // pointer, so anything taken from the earlier menu must be looked up afresh.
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

TEST_F(MenuSceneTest, ShowsTheEightButtonsWithTheirBadges) {
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(titles(), kEnglishTitles);
    for (const std::string& title : kEnglishTitles) {
        EXPECT_NE(app.findByText(title), nullptr) << title;
    }
    // A button without a badge gives an empty string: the missing child makes the cast yield null.
    // The button itself must exist, as it is used without a check.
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

TEST_F(MenuSceneTest, LanguageSwitchRoundTripRestoresTheEightTitles) {
    app.tap(button("vnFlag"));
    app.frames(1);
    const std::vector<std::string> vietnamese = {"Chơi với máy", "Hai người chơi", "Cờ thế",
                                                 "Chấp quân",    "Cài đặt",        "Đánh giá",
                                                 "Ván của tôi",  "Xếp cờ"};
    EXPECT_EQ(titles(), vietnamese);
    EXPECT_EQ(UserModel::getInstance()->getLanguage(), LANGUAGE_VIETNAMESE);
    EXPECT_EQ(menu->getSelectionRing()->getPosition().x, button("vnFlag")->getPosition().x);

    // Rebuilt from the stored document, the menu comes back in Vietnamese.
    open();
    // The menu is a new object by now, so Vietnamese titles here come from the stored setting and
    // not from labels changed by the tap.
    app.frames(1);
    EXPECT_EQ(titles(), vietnamese);

    app.tap(button("ukFlag"));
    app.frames(1);
    EXPECT_EQ(titles(), kEnglishTitles);
    // Each tap on a flag sends one event; rebuilding the menu in between sends none.
    EXPECT_EQ(events(), (std::vector<std::string>{"Vietnam_menu", "UK_menu"}));
}

// A two-line title ("Chơi với máy") carries accents on its first line: the ribbons stay above it.
TEST_F(MenuSceneTest, BadgesCoverNoTitleInEitherLanguage) {
    // The menu starts in English, so the Vietnamese flag comes first; that way both taps really
    // switch the language and lay the titles out again.
    for (const char* flag : {"vnFlag", "ukFlag"}) {
        app.tap(button(flag));
        app.frames(1);
        for (const char* name : {"singlePlayerBtn", "forgoBtn"}) {
            rl::Button* withBadge = button(name);
            // The lower edge of the badge has to lie between the top of the title and the top of
            // the button: any lower it would cover the text, any higher it would float free of the
            // button.
            const rl::Rect ribbon = withBadge->getChildByName("badge")->getBoundingBox();
            const rl::Rect title = withBadge->getTitleLabel()->getBoundingBox();
            EXPECT_GE(ribbon.getMinY(), title.getMaxY()) << flag << " " << name;
            EXPECT_LE(ribbon.getMinY(), withBadge->getContentSize().height) << flag << " " << name;
        }
    }
}

TEST_F(MenuSceneTest, TappingTheFlagInUseStoresNothing) {
    // SetUp() has stored the settings itself and so logged the very line that must be absent
    // below.
    app.logs().clear();
    app.tap(button("ukFlag"));
    app.frames(1);
    EXPECT_EQ(titles(), kEnglishTitles);
    EXPECT_FALSE(app.logs().contains("void UserModel::commitSetting()"));
    // The tap is still reported as an event; it is only the storing that is skipped.
    EXPECT_EQ(events(), std::vector<std::string>{"UK_menu"});
}

TEST_F(MenuSceneTest, RateOpensTheProjectPageAndStays) {
    // The list of opened addresses belongs to the shared application object, so it is emptied
    // before the tap is judged.
    rl::Application::getInstance()->clearOpenedURLs();
    app.tap(button("rateBtn"));
    app.frames(2);
    const std::string page = PluginHelper::kRateUrl; // a build setting, maybe empty
    // With an empty address nothing is opened, yet the event is sent all the same.
    EXPECT_EQ(rl::Application::getInstance()->getOpenedURLs(),
              page.empty() ? std::vector<std::string>{} : std::vector<std::string>{page});
    EXPECT_EQ(events(), std::vector<std::string>{"Like_btn"});
    EXPECT_NE(app.findByName("MenuScene"), nullptr);
}

TEST_F(MenuSceneTest, SinglePlayerGoesThroughTheThemeLoadingScreen) {
    // Starting from another mode makes the change visible: the tap itself has to set single
    // player.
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
    // The single-player entry asks for one interstitial on its way through the same theme screen;
    // this entry must ask for none.
    EXPECT_EQ(PluginHelper::getInstance()->countHostCalls("showAdmobInterstitial"), 0);
}

TEST_F(MenuSceneTest, BackKeyOnceDoesNothingTwiceEndsTheApp) {
    app.back();
    app.frames(5);
    EXPECT_FALSE(app.director()->isEnded());
    // These 70 frames are more than the 60 within which a second press counts as a double, so the
    // next press is a first one again. The press that follows 10 frames later is the quick second
    // one and ends the app.
    app.frames(70);
    app.back();
    app.frames(10);
    EXPECT_FALSE(app.director()->isEnded());
    app.back();
    app.frames(1);
    EXPECT_TRUE(app.director()->isEnded());
}

TEST_F(MenuSceneTest, CachePuzzleReadsTheNextPuzzleAhead) {
    // Asked about puzzle 0, the helper ends up holding puzzle 1 with its text already read.
    MenuScene::cachePuzzle(0);
    EXPECT_EQ(SQLiteHelper::getInstance()->getCachePuzzle(), 1);
    EXPECT_FALSE(SQLiteHelper::getInstance()->getPuzzleStr().empty());
}

// Without a usable content database the Endgame and handicap entries open nothing: the
// menu stays, the mode is unchanged, and the notice says why.
TEST(MenuSceneWithoutPuzzles, EndgameAndHandicapSayThePuzzlesAreNotAvailable) {
    struct Case {
        const char* what;
        std::function<void(const std::string& assetRoot)> damage;
        const char* reason;
    };
    // The damage is done to a copy of the assets that already lacks the database. The first case
    // leaves it missing, and the second writes a short text file under its name, so the file
    // exists but cannot be used; the two must give different reasons.
    const Case cases[] = {
        {"no database", [](const std::string&) {}, SQLiteHelper::MISSING},
        {"text in its place",
         [](const std::string& root) {
             std::FILE* f = std::fopen((root + "/chesspuzzle.db").c_str(), "wb");
             std::fputs("not a database", f);
             std::fclose(f);
         },
         SQLiteHelper::DAMAGED},
    };
    for (const Case& c : cases) {
        scenetest::AssetsWithout assets({"chesspuzzle.db"});
        c.damage(assets.root());
        rl::test::HeadlessApp app({assets.root()});
        SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
        // Neither entry belongs to this mode, so a tap that changed the mode before finding the
        // puzzles unavailable would be noticed.
        UserModel::getInstance()->setGameMode(MODE_SINGLE_PLAYER);
        auto menu = MenuScene::createScene();
        app.runScene(menu);
        PlayerNotice notice;
        // Notices still waiting are taken off first, so that the one read after a tap was caused
        // by that tap.
        while (UserDataController::getInstace()->takeNotice(notice)) {
        }
        for (const char* entry : {"puzzleBtn", "forgoBtn"}) {
            app.tap(app.findByName(entry));
            // Thirty frames give a wrongly started change of screen time to show itself.
            app.frames(30);
            EXPECT_NE(app.findByName("MenuScene"), nullptr) << c.what << " " << entry;
            EXPECT_EQ(UserModel::getInstance()->getGameMode(), MODE_SINGLE_PLAYER) << c.what;
            // Each entry has to raise its own notice: the one from the first tap is taken here,
            // before the second entry is tapped.
            ASSERT_TRUE(UserDataController::getInstace()->takeNotice(notice)) << c.what;
            EXPECT_EQ(notice.key, MenuScene::PUZZLES_UNAVAILABLE);
            EXPECT_EQ(notice.detail, c.reason) << c.what;
        }
        // This test has no fixture to clean up after it, and the app is destroyed at the end of
        // each round, so the loader is waited for inside the loop.
        rl::TextureCache::getInstance()->waitForLoader();
    }
}

} // namespace
