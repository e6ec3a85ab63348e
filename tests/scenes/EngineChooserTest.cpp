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
        EXPECT_EQ(model()->getAIName(), c.shown);
        EXPECT_EQ(takeEvents(), std::vector<std::string>{std::string("select_") + c.shown});
    }
}

TEST_F(EngineChooserTest, ATapSwitchesTheModelAndLeavingStoresItAndPopsBack) {
    model()->setAIName("HaQiKiD");
    auto* chooser = openOverBase();
    takeEvents();
    app.tap(chooser->getRow(0));
    expectMarked(chooser, 0);
    EXPECT_EQ(model()->getAIName(), "XQWLight");
    EXPECT_TRUE(app.logs().contains("xqlightBtn"));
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

} // namespace
} // namespace settingtest
