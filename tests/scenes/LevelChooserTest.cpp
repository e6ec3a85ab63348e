/*
 * Runs the level chooser on top of other screens and follows each pick to the places it must
 * reach: the radio buttons, the user model, the stored document and the analytics events. Opening
 * the chooser already stores the level and sends an event; tapping a row does so again, while
 * leaving by button or key stores without an event. The tests therefore empty the events or the
 * logs after the opening when they want to count later steps alone.
 */
#include "SettingTestSupport.h"
#include "engine/SceneQuery.h"
#include "scenes/AILevelSettingScene.h"
#include "scenes/SceneFlow.h"
#include "scenes/SettingFrame.h"

namespace settingtest {
namespace {

class LevelChooserTest : public SettingScreenTest {
protected:
    // A plain screen under the chooser, as the settings or game screen would be.
    AILevelSettingScene* openOverBase() {
        // The scene is kept in a member so that a test can check that leaving the chooser comes
        // back to this very scene.
        base = rl::Scene::create();
        app.runScene(base);
        return push<AILevelSettingScene>(scenes::createAILevelSettingScene());
    }
    void expectSelected(AILevelSettingScene* chooser, int level) {
        // The loop covers the rows that must be unselected as well, so a mark left behind on the
        // previous pick is caught.
        for (int row = 0; row < scenes::setting::kLevelCount; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(chooser->getRadio(row)->getNormalFile(),
                      row == level ? "ok_btn_small.png" : "ok_btn_empty.png");
            EXPECT_EQ(chooser->getCaption(row)->isShadowEnabled(), row == level);
        }
    }
    rl::Ptr<rl::Scene> base;
};

TEST_F(LevelChooserTest, OpensOnTheStoredLevelAndStoresIt) {
    // Stored levels outside 0-8 show, and are stored as, level 0.
    const struct { int stored, shown; } cases[] = {{0, 0}, {3, 3}, {5, 5}, {6, 6},
                                                   {8, 8}, {9, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The level is set before the chooser is created, since opening is what reads it and
        // corrects it: a 9 shows row 0, is stored as 0 and is reported as select_lv_0.
        model()->setAILevel(c.stored);
        auto* chooser = openOverBase();
        ASSERT_NE(chooser, nullptr);
        expectSelected(chooser, c.shown);
        EXPECT_EQ(model()->getAILevel(), c.shown);
        EXPECT_NE(storedDocument().find("\"aiLevel\":" + std::to_string(c.shown)),
                  std::string::npos);
        EXPECT_EQ(takeEvents(), std::vector<std::string>{"select_lv_" + std::to_string(c.shown)});
    }
}

TEST_F(LevelChooserTest, OpeningAndLeavingChangesNothingButStoresTwice) {
    model()->setAILevel(2);
    openOverBase();
    app.tap(app.findByImage("back_btn.png"));
    app.frames(1);
    EXPECT_EQ(app.scene(), base.get());
    EXPECT_EQ(model()->getAILevel(), 2);
    // One store comes from opening and one from leaving. The event is sent just once, so leaving
    // does not report the level again.
    EXPECT_EQ(app.logs().count("Enter: void UserModel::commitSetting()"), 2);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"select_lv_2"});
}

TEST_F(LevelChooserTest, TappingARowStoresItAtOnceAndTheBackButtonPopsBack) {
    auto* chooser = openOverBase();
    // This drops the event sent by opening, so that the list checked below holds the four taps
    // alone, in their order.
    takeEvents();
    // The caption's tap area and the radio both pick their row.
    app.tap(app.findByText("GRAND MASTER"));
    EXPECT_EQ(model()->getAILevel(), 5);
    EXPECT_NE(storedDocument().find("\"aiLevel\":5"), std::string::npos);
    expectSelected(chooser, 5);
    app.tap(chooser->getRadio(3));
    EXPECT_EQ(model()->getAILevel(), 3);
    expectSelected(chooser, 3);
    // The timed levels follow GRAND MASTER.
    app.tap(app.findByText("30 SECONDS"));
    EXPECT_EQ(model()->getAILevel(), 8);
    expectSelected(chooser, 8);
    app.tap(chooser->getRadio(3));
    EXPECT_EQ(takeEvents(),
              (std::vector<std::string>{"select_lv_5", "select_lv_3", "select_lv_8", "select_lv_3"}));

    app.tap(app.findByImage("back_btn.png"));
    app.frames(1);
    EXPECT_EQ(app.scene(), base.get());
    EXPECT_TRUE(app.logs().contains("backBtn"));
    EXPECT_EQ(app.logs().count("Enter: void UserModel::commitSetting()"),
              1); // leaving stores again
}

TEST_F(LevelChooserTest, TheBackKeyStoresThePickAgainAndPopsBackOnce) {
    // A second screen underneath shows that a quick second press pops nothing more.
    auto bottom = rl::Scene::create();
    app.runScene(bottom);
    base = rl::Scene::create();
    app.director()->pushScene(base);
    app.frames(1);
    push<AILevelSettingScene>(scenes::createAILevelSettingScene());
    app.tap(app.findByText("GRAND MASTER"));
    // Opening and the pick have both stored already; clearing the logs here makes the count below
    // that of leaving alone.
    app.logs().clear();
    app.back();
    // The second press comes before any frame has run. If it were handled as well, it would pop
    // the base scene too and leave one scene instead of two.
    app.back();
    app.frames(1);
    EXPECT_EQ(app.scene(), base.get());
    EXPECT_EQ(app.director()->getSceneCount(), 2);
    // This log line belongs to the button on the screen, so its absence shows that the key leaves
    // by a way of its own.
    EXPECT_FALSE(app.logs().contains("backBtn"));
    EXPECT_EQ(app.logs().count("Enter: void UserModel::commitSetting()"), 1);
    EXPECT_NE(storedDocument().find("\"aiLevel\":5"), std::string::npos);
}

TEST_F(LevelChooserTest, CaptionsFollowTheLanguage) {
    // The language is set before the chooser is built; the missing EASY then shows that no English
    // caption was left among the Vietnamese ones.
    model()->setLanguage(LANGUAGE_VIETNAMESE);
    openOverBase();
    EXPECT_NE(app.findByText("ĐẠI KIỆN TƯỚNG"), nullptr);
    EXPECT_NE(app.findByText("CẤP ĐỘ"), nullptr);
    EXPECT_EQ(app.findByText("EASY"), nullptr);
}

} // namespace
} // namespace settingtest
