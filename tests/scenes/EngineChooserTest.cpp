/*
 * Drives the engine chooser headlessly and checks that the marked row, the name in the user model,
 * the reported events and the stored document agree. Each test first writes an engine name into
 * the model, then pushes the chooser over a plain base scene, because the marks are set from that
 * name by the time the chooser is open. Taps change the model at once, while the document is
 * checked after the back key and one more frame.
 */
#include "SettingTestSupport.h"
#include "scenes/AITypeSettingScene.h"
#include "scenes/SceneFlow.h"

namespace settingtest {
namespace {

class EngineChooserTest : public SettingScreenTest {
protected:
    AITypeSettingScene* openOverBase() {
        base = rl::Scene::create();
        app.runScene(base);
        return push<AITypeSettingScene>(scenes::createAITypeSettingScene());
    }
    // Looks at the first two rows only; a row of 2 would expect both of these marks to be empty.
    void expectMarked(AITypeSettingScene* chooser, int row) {
        EXPECT_EQ(chooser->getMark(0)->getFileName(), row == 0 ? "ok_btn.png" : "ok_btn_empty.png");
        EXPECT_EQ(chooser->getMark(1)->getFileName(), row == 1 ? "ok_btn.png" : "ok_btn_empty.png");
    }
    rl::Ptr<rl::Scene> base;
};

TEST_F(EngineChooserTest, MarksTheStoredEngine) {
    // A name the robot does not know is its default engine, XQWLight.
    const struct {
        const char* stored;
        int row;
        const char* shown;
    } cases[] = {{"XQWLight", 0, "XQWLight"},
                 {"HaQiKiD", 1, "HaQiKiD"},
                 {"Deep Blue", 0, "XQWLight"},
                 {"", 0, "XQWLight"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        model()->setAIName(c.stored);
        auto* chooser = openOverBase();
        ASSERT_NE(chooser, nullptr);
        expectMarked(chooser, c.row);
        // Read after opening, so a stored "Deep Blue" has become "XQWLight" by now, with row 0
        // marked and select_XQWLight as the single event.
        EXPECT_EQ(model()->getAIName(), c.shown);
        EXPECT_EQ(takeEvents(), std::vector<std::string>{std::string("select_") + c.shown});
    }
}

TEST_F(EngineChooserTest, ATapSwitchesTheModelAndLeavingStoresItAndPopsBack) {
    model()->setAIName("HaQiKiD");
    auto* chooser = openOverBase();
    // Opening the chooser reports the stored engine, so that event is taken out here; otherwise
    // the list compared after the tap would also hold select_HaQiKiD.
    takeEvents();
    app.tap(chooser->getRow(0));
    expectMarked(chooser, 0);
    EXPECT_EQ(model()->getAIName(), "XQWLight");
    EXPECT_TRUE(app.logs().contains("xqlightBtn"));
    // The tap has changed the model without committing it; storing waits until the chooser is
    // left.
    EXPECT_EQ(app.logs().count("Enter: void UserModel::commitSetting()"), 0);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"select_XQWLight"});

    app.tap(app.findByText(AITypeSettingScene::kHaQiKiDCaption));
    expectMarked(chooser, 1);
    EXPECT_TRUE(app.logs().contains("haquikidBtn"));

    // Leaving by the back key stores the pick.
    app.back();
    app.frames(1);
    EXPECT_EQ(app.scene(), base.get());
    EXPECT_NE(storedDocument().find("\"aiName\":\"HaQiKiD\""), std::string::npos);
}

// The player's engine has a row when its program is there or when it is the stored choice;
// a pick of it is stored beside a built-in name.
TEST_F(EngineChooserTest, ThePlayersEngineHasARowWhenFoundOrChosen) {
    const struct {
        const char* program;
        const char* stored;
        int rows;
        const char* caption;
        int marked;
    } cases[] = {{FAKE_UCI_ENGINE, "XQWLight", 3, "fake-uci-engine", 0},
                 {FAKE_UCI_ENGINE, "UCI", 3, "fake-uci-engine", 2},
                 {"/nonexistent/engine", "UCI", 3, AITypeSettingScene::kMissingEngineCaption, 2},
                 {"/nonexistent/engine", "HaQiKiD", 2, "", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.stored);
        model()->setEnginePath(c.program);
        model()->setAIName(c.stored);
        auto* chooser = openOverBase();
        ASSERT_NE(chooser, nullptr);
        // With no program found and "HaQiKiD" stored, two rows remain, so the loop below checks
        // rows 0 and 1 and the caption is empty.
        EXPECT_EQ(chooser->getRowCount(), c.rows);
        EXPECT_EQ(chooser->getPlayerEngineCaption(), c.caption);
        for (int row = 0; row < chooser->getRowCount(); ++row) {
            EXPECT_EQ(chooser->getMark(row)->getFileName(),
                      row == c.marked ? "ok_btn.png" : "ok_btn_empty.png")
                << row;
        }
        app.director()->popScene();
        app.frames(1);
    }

    model()->setEnginePath(FAKE_UCI_ENGINE);
    // Starting from HaQiKiD shows that the pick replaces the built-in name as well: the document
    // ends with aiName XQWLight and aiEngine UCI, while getAIName gives "UCI".
    model()->setAIName("HaQiKiD");
    auto* chooser = openOverBase();
    takeEvents();
    app.tap(chooser->getRow(AITypeSettingScene::PLAYER_ENGINE));
    EXPECT_EQ(model()->getAIName(), "UCI");
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"select_UCI"});
    app.back();
    app.frames(1);
    EXPECT_NE(storedDocument().find("\"aiName\":\"XQWLight\""), std::string::npos);
    EXPECT_NE(storedDocument().find("\"aiEngine\":\"UCI\""), std::string::npos);
}

} // namespace
} // namespace settingtest
