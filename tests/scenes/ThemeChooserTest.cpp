/*
 * Tests the theme chooser as a screen pushed over an empty base scene: which thumbnail is marked,
 * what a tap, a drag and the mouse wheel do, and what is stored on leaving. Picks are made by
 * touches at a thumbnail's place on screen, so visibility and scroll position matter to the
 * result. The model, the stored document and the event list are then compared with the pick.
 */
#include "SettingTestSupport.h"
#include "engine/SceneQuery.h"
#include "scenes/BoardSettingScene.h"
#include "scenes/SceneFlow.h"

namespace settingtest {
namespace {

class ThemeChooserTest : public SettingScreenTest {
protected:
    BoardSettingScene* openOverBase() {
        // The base gives the chooser a scene to return to, and tests compare the running scene
        // with it after leaving.
        base = rl::Scene::create();
        app.runScene(base);
        return push<BoardSettingScene>(scenes::createBoardSettingScene());
    }
    // The one thumbnail carrying the selection mark (0 when none or several do).
    int markedTheme(BoardSettingScene* chooser) {
        int marked = 0;
        for (int theme = 1; theme <= 6; ++theme) {
            if (chooser->getThumbnail(theme)->getChildByName(BoardSettingScene::kSelectionMark)) {
                // The first mark records its theme and a further one turns the result to -1. With
                // marks on 2 and 5 the value goes 0, 2, -1, and it stays -1 after that, so it
                // cannot equal a real theme.
                marked = marked == 0 ? theme : -1;
            }
        }
        return marked;
    }
    void leave() {
        app.tap(app.findByImage("back_btn.png"));
        app.frames(1);
    }
    rl::Ptr<rl::Scene> base;
};

TEST_F(ThemeChooserTest, MarksTheStoredThemeWithoutPreviewOrPick) {
    // Themes outside 1-6 show, and are stored as, theme 1.
    const struct { int stored, shown; } cases[] = {{1, 1}, {4, 4}, {6, 6}, {0, 1}, {9, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        model()->setBoardType(c.stored);
        auto* chooser = openOverBase();
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(markedTheme(chooser), c.shown);
        EXPECT_EQ(app.findByName(BoardSettingScene::kPreviewName), nullptr);
        EXPECT_EQ(model()->getBoardType(), c.shown);
        leave();
        EXPECT_EQ(app.scene(), base.get());
        // Leaving stores the theme even though nothing was picked, and a corrected value is stored
        // in place of the original: 9 is written as 1.
        EXPECT_NE(storedDocument().find("\"skin\":" + std::to_string(c.shown)), std::string::npos);
        // Taking the events also empties the list, so each case sees just its own opening. A
        // select event here would mean that showing the mark had counted as a pick.
        EXPECT_EQ(takeEvents(), std::vector<std::string>{"THEME_SETTING_OPEN"});
    }
}

TEST_F(ThemeChooserTest, ATapPicksMarksAndPreviewsTheTheme) {
    auto* chooser = openOverBase();
    // The tap goes to a screen position, so the thumbnail has to be visible there for the test to
    // mean anything.
    ASSERT_TRUE(rl::scene_query::isShown(chooser->getThumbnail(3)));
    const rl::Vec2 third = rl::scene_query::worldCenter(chooser->getThumbnail(3));
    app.tap(third);
    EXPECT_EQ(model()->getBoardType(), 3);
    EXPECT_EQ(markedTheme(chooser), 3);
    EXPECT_EQ(chooser->getPickedTheme(), 3);
    auto* preview = app.findByName<rl::Sprite>(BoardSettingScene::kPreviewName);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->getFileName(), "style_board_3.jpg");
    EXPECT_FLOAT_EQ(preview->getScale(), 2);

    // While the preview shows, the thumbnails are hidden and take no tap.
    EXPECT_FALSE(rl::scene_query::isShown(chooser->getThumbnail(5)));
    app.tap(rl::scene_query::worldCenter(chooser->getThumbnail(5)));
    EXPECT_EQ(model()->getBoardType(), 3);

    // Runs slightly past the preview's length, so that rounding in the frame times cannot leave it
    // on screen.
    app.advance(BoardSettingScene::kPreviewSeconds + 0.05f);
    EXPECT_EQ(app.findByName(BoardSettingScene::kPreviewName), nullptr);
    EXPECT_TRUE(rl::scene_query::isShown(chooser->getThumbnail(3)));

    app.back(); // leaves as the back button does
    app.frames(1);
    EXPECT_EQ(app.scene(), base.get());
    EXPECT_NE(storedDocument().find("\"skin\":3"), std::string::npos);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"THEME_SETTING_OPEN", "select_THEME_3"}));
}

TEST_F(ThemeChooserTest, ADragThatScrollsPicksNothing) {
    auto* chooser = openOverBase();
    // The drag starts on a thumbnail, where a plain tap would have picked theme 4.
    const rl::Vec2 start = rl::scene_query::worldCenter(chooser->getThumbnail(4));
    app.touchDown(start);
    app.touchMove(start + rl::Vec2(0, 60));
    app.touchMove(start + rl::Vec2(0, 200));
    app.touchUp(start + rl::Vec2(0, 200));
    app.frames(2);
    EXPECT_EQ(model()->getBoardType(), 1);
    // The model still holds the default theme 1, so the picked theme is checked too: -1 means that
    // no pick was made.
    EXPECT_EQ(chooser->getPickedTheme(), -1);
    EXPECT_EQ(app.findByName(BoardSettingScene::kPreviewName), nullptr);
}

// The third row is cut off by the view's lower edge at first; the wheel over the view brings
// it in whole, and a tap then picks it.
TEST_F(ThemeChooserTest, TheWheelScrollsTheThirdRowIntoView) {
    auto* chooser = openOverBase();
    rl::ScrollView* view = chooser->getScrollView();
    const rl::Rect shown = view->getBoundingBox();
    // A thumbnail's box is in its holder's coordinates and the view's box in those of the view's
    // parent, so the points pass through world space. The middles of the lower and upper edges are
    // tested, which is enough for vertical scrolling.
    const auto inView = [&](int theme) {
        rl::Node* thumbnail = chooser->getThumbnail(theme);
        const rl::Rect box = thumbnail->getBoundingBox();
        rl::Node* holder = thumbnail->getParent();
        const rl::Vec2 low = view->getParent()->convertToNodeSpace(
            holder->convertToWorldSpace({box.getMidX(), box.getMinY()}));
        const rl::Vec2 high = view->getParent()->convertToNodeSpace(
            holder->convertToWorldSpace({box.getMidX(), box.getMaxY()}));
        return shown.containsPoint(low) && shown.containsPoint(high);
    };
    ASSERT_FALSE(inView(6));
    const rl::Vec2 over =
        view->getParent()->convertToWorldSpace({shown.getMidX(), shown.getMidY()});
    // Ten notches are meant to reach the end of the list; the check against the bottom limit below
    // shows that the content stops there.
    for (int notch = 0; notch < 10; ++notch) {
        app.director()->getEventDispatcher()->dispatchMouseScroll(over, -1);
        app.frames(2);
    }
    app.advance(0.5f);
    EXPECT_TRUE(inView(6));
    EXPECT_EQ(view->getContainerY(), view->getBottomLimit());
    // The position is worked out after scrolling, because the thumbnail has moved on screen.
    app.tap(rl::scene_query::worldCenter(chooser->getThumbnail(6)));
    app.frames(2);
    EXPECT_EQ(chooser->getPickedTheme(), 6);
}

} // namespace
} // namespace settingtest
