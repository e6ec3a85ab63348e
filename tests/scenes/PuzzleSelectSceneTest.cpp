// The puzzle chooser on the shipped content database (160 puzzles), headless.
#include "scenes/PuzzleSelectScene.h"
#include "BoardScreenFixture.h"
#include "HeadlessApp.h"
#include "ai/AIRobot.h"
#include "data/SQLiteHelper.h"
#include "data/UserModel.h"
#include "engine/Engine.h"
#include "engine/SceneQuery.h"
#include "game/PuzzleProgress.h"
#include "platform/PluginHelper.h"
#include "scenes/GameSaver.h"
#include "scenes/PuzzleScene.h"

#include <algorithm>

namespace rl::test {
namespace {

// Drives the puzzle chooser by taps and the back key, and checks its pages, tiles and marks as
// well as what it leaves in the model. SetUp starts from index 0 with no stored game; a test then
// changes the model or the puzzle count before open(), which runs the scene and keeps its layer in
// chooser. The helpers tile() and pageLabel() read through chooser, so they work only after open()
// and only see the page shown. When a tap or key leads back to the puzzle screen, puzzleScreen()
// finds it in the scene then running.
class PuzzleSelectSceneTest : public ContentSceneTest {
protected:
    void SetUp() override {
        ContentSceneTest::SetUp();
        model->setGameMode(MODE_PUZZLE);
        model->setPuzzle(0);
        model->setSavePuzzleStr("");
        model->setPuzzles_win({false});
    }

    PuzzleSelectScene* open() {
        auto scene = PuzzleSelectScene::createScene();
        app.runScene(scene.get());
        // The layer is taken as the scene's first child; if that child were of another type, the
        // cast would make chooser null.
        chooser = dynamic_cast<PuzzleSelectScene*>(scene->getChildren().front().get());
        return chooser;
    }
    // The tile's number, read from its label.
    static std::string number(const Button* tile) {
        // Takes the text of the first label among the tile's children, or an empty string if there
        // is none.
        for (const auto& child : tile->getChildren()) {
            if (auto* label = dynamic_cast<Label*>(child.get())) {
                return label->getString();
            }
        }
        return "";
    }
    // A solved tile is recognised by the image file of a child sprite, not by any state of the
    // button.
    static bool checked(const Button* tile) {
        const auto& children = tile->getChildren();
        return std::any_of(children.begin(), children.end(), [](const auto& child) {
            auto* sprite = dynamic_cast<Sprite*>(child.get());
            return sprite != nullptr && sprite->getFileName() == "single_check.png";
        });
    }
    // Searches the current page only and gives null for a number on another page. Tests that use
    // the result directly must therefore ask for a number on the page shown.
    Button* tile(const std::string& n) const {
        for (Button* t : chooser->getTileList()) {
            if (number(t) == n) {
                return t;
            }
        }
        return nullptr;
    }
    std::string pageLabel() const {
        for (const auto& child : chooser->getPanel()->getChildren()) {
            auto* label = dynamic_cast<Label*>(child.get());
            // The panel may hold other labels, so the tag picks out the page label. Without a
            // match the text is empty.
            if (label != nullptr && child->getTag() == PuzzleSelectScene::PAGE_TAG) {
                return label->getString();
            }
        }
        return "";
    }
    // The puzzle screen running after a scene change, or null.
    PuzzleScene* puzzleScreen() const { return runningMainLayer<PuzzleScene>(); }

    PuzzleSelectScene* chooser = nullptr;
};

TEST_F(PuzzleSelectSceneTest, OpensOnThePageOfTheCurrentPuzzleNumberedFromTheTopLeft) {
    model->setPuzzle(16);
    open();
    // Pages hold 16 tiles and count from 1: index 16 gives 16 / 16 + 1 = 2, which shows puzzles 17
    // to 32. The 160 puzzles fill 10 pages.
    EXPECT_EQ(chooser->getPage(), 2);
    EXPECT_EQ(chooser->getPageCount(), 10);
    EXPECT_EQ(pageLabel(), "2/10");
    const auto& tiles = chooser->getTileList();
    ASSERT_EQ(tiles.size(), 16u);
    // Top-left: the highest row, the leftmost column.
    const Button* topLeft = *std::min_element(tiles.begin(), tiles.end(), [](auto* a, auto* b) {
        const Vec2 pa = a->getPosition(), pb = b->getPosition();
        // y grows upwards, so the larger y sorts first, and x decides within a row.
        return pa.y != pb.y ? pa.y > pb.y : pa.x < pb.x;
    });
    EXPECT_EQ(number(topLeft), "17");
    EXPECT_LT(tile("17")->getPositionX(), tile("18")->getPositionX());
    EXPECT_GT(tile("17")->getPositionY(), tile("21")->getPositionY());
    // Rows are four tiles wide: 21 starts the row under 17, and 32, the last of the page, stands
    // in the fourth column like 20.
    EXPECT_EQ(tile("32")->getPositionX(), tile("20")->getPositionX());
}

TEST_F(PuzzleSelectSceneTest, PagesWrapBothWays) {
    model->setPuzzle(159);
    open();
    // Index 159 lies on the last page, so one step to the right wraps to page 1 and one step to
    // the left comes back to 10.
    EXPECT_EQ(chooser->getPage(), 10);
    app.tap(app.findByImage("right_wood_btn.png"));
    app.frames(1);
    EXPECT_EQ(chooser->getPage(), 1);
    EXPECT_EQ(pageLabel(), "1/10");
    EXPECT_NE(tile("1"), nullptr);
    app.tap(app.findByImage("left_wood_btn.png"));
    app.frames(1);
    EXPECT_EQ(chooser->getPage(), 10);
    EXPECT_NE(tile("160"), nullptr);
    EXPECT_EQ(chooser->getTileList().size(), 16u) << "the previous page's tiles are gone";
    const auto& events = PluginHelper::getInstance()->getEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "leftBtn_puzzle_select_scene"), events.end());
}

TEST_F(PuzzleSelectSceneTest, ATileMakesItsPuzzleCurrentAndDiscardsTheStoredGame) {
    model->setPuzzle(4);
    model->setSavePuzzleStr("1234");
    open();
    // Tile 5 is index 4, which is already current. Choosing it still drops the stored game, so a
    // tile starts its puzzle afresh even when the index does not change.
    app.tap(tile("5"));
    app.frames(2);
    EXPECT_EQ(model->getPuzzle(), 4);
    EXPECT_EQ(model->getSavePuzzleStr(), "");
    ASSERT_NE(puzzleScreen(), nullptr);
    EXPECT_EQ(puzzleScreen()->getPuzzleCounterLabel()->getString(), "5/160");
    const auto& events = PluginHelper::getInstance()->getEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "select_pz_5"), events.end());
}

TEST_F(PuzzleSelectSceneTest, ConfirmReturnsToTheCurrentPuzzleUnchanged) {
    model->setPuzzle(20);
    open();
    // Index 20 is on page 2 and this turns to page 3. Turning pages changes only the view, so
    // confirming still opens puzzle 21.
    app.tap(app.findByImage("right_wood_btn.png"));
    app.frames(1);
    app.tap(app.findByImage("ok_circle_btn.png"));
    app.frames(2);
    EXPECT_EQ(model->getPuzzle(), 20);
    ASSERT_NE(puzzleScreen(), nullptr);
    EXPECT_EQ(puzzleScreen()->getPuzzleCounterLabel()->getString(), "21/160");
}

TEST_F(PuzzleSelectSceneTest, SolvedPuzzlesAreCheckedOnEveryVisitAndMissingEntriesAreNot) {
    // The list is shorter than the number of puzzles. Entry 0 belongs to puzzle 1, and a puzzle
    // past the end counts as unsolved.
    model->setPuzzles_win({true, false, true});
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        open();
        EXPECT_TRUE(checked(tile("1")));
        EXPECT_FALSE(checked(tile("2")));
        EXPECT_TRUE(checked(tile("3")));
        EXPECT_FALSE(checked(tile("4"))) << "beyond the end of the list";
        EXPECT_FALSE(checked(tile("16")));
    }
}

TEST_F(PuzzleSelectSceneTest, ACountOffTheSixteensGetsAPartlyFilledLastPage) {
    struct Case {
        int count, currentIndex;
        int pageCount, page;
        size_t tiles;
    };
    // The page count rounds up: 20 puzzles make 2 pages with 20 - 16 = 4 on the last, and 67 make
    // 5 with 67 - 64 = 3. A count of 16 gives one full page and no empty second one. Index 500
    // lies beyond the 67 puzzles, so the chooser falls back to page 1.
    for (const Case& c : {Case{20, 19, 2, 2, 4}, Case{16, 3, 1, 1, 16}, Case{67, 66, 5, 5, 3},
                          Case{67, 500, 5, 1, 16}}) {
        SCOPED_TRACE(c.count);
        SQLiteHelper::getInstance()->setCount(c.count);
        model->setPuzzle(c.currentIndex);
        open();
        EXPECT_EQ(chooser->getPageCount(), c.pageCount);
        EXPECT_EQ(chooser->getPage(), c.page);
        EXPECT_EQ(chooser->getTileList().size(), c.tiles);
        app.tap(app.findByImage("right_wood_btn.png"));
        app.frames(1);
        // From the last page the right button goes to page 1. With a single page that is the same
        // page again.
        EXPECT_EQ(chooser->getPage(), c.page == c.pageCount ? 1 : c.page + 1);
    }
}

TEST_F(PuzzleSelectSceneTest, NoPuzzlesSaysSoInsteadOfAPage) {
    SQLiteHelper::getInstance()->setCount(0);
    open();
    EXPECT_EQ(chooser->getPageCount(), 0);
    EXPECT_TRUE(chooser->getTileList().empty());
    EXPECT_NE(app.findByText("No puzzles"), nullptr);
    // With a page count of 0 there is no page to wrap to, so both arrows must leave the message in
    // place and create no tiles.
    app.tap(app.findByImage("left_wood_btn.png"));
    app.tap(app.findByImage("right_wood_btn.png"));
    app.frames(1);
    EXPECT_TRUE(chooser->getTileList().empty());
    EXPECT_NE(app.findByText("No puzzles"), nullptr);
}

// The chooser replaced the puzzle screen: going back, by the button or the back key, stores
// the model and opens the puzzle screen on the current puzzle with its game kept.
TEST_F(PuzzleSelectSceneTest, BackButtonAndBackKeyReturnToThePuzzleAsItWasLeft) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        model->setPuzzle(3);
        model->setSavePuzzleStr("");
        // Index 3 is written out here, while the 7 set below stays in memory. After the relaunch,
        // 7 can be read only if going back stored the model.
        model->commitSetting();
        open();
        model->setPuzzle(7); // not yet stored
        if (byKey) {
            app.back();
        } else {
            app.tap(app.findByName("BACK_BTN"));
        }
        app.frames(2);
        // The back key must change the scene here and not end the application.
        EXPECT_FALSE(Director::getInstance()->isEnded());
        ASSERT_NE(puzzleScreen(), nullptr);
        EXPECT_EQ(puzzleScreen()->getPuzzleCounterLabel()->getString(), "8/160");
        app.relaunch();
        EXPECT_EQ(UserModel::getInstance()->getPuzzle(), 7);
        // The next pass of the loop sets its values through model, which has to be the instance
        // that exists after the relaunch.
        model = UserModel::getInstance();
    }
}

TEST_F(PuzzleSelectSceneTest, TheCurrentPuzzleIsMarkedOnItsPage) {
    model->setPuzzle(21);
    open();
    // Looks the mark up anew on each call, because turning the page removes it and a kept pointer
    // would not show that.
    const auto mark = [&]() -> Node* {
        return chooser->getPanel()->getChildByName(PuzzleSelectScene::CURRENT_MARK_NAME);
    };
    ASSERT_NE(mark(), nullptr);
    // The plate lies under tile 22 and frames it.
    const Rect plate = mark()->getBoundingBox();
    const Rect tile22 = tile("22")->getBoundingBox();
    EXPECT_TRUE(plate.containsPoint(tile22.origin));
    // The plate and the tile are upright rectangles, so holding the tile's lower left and upper
    // right corners means holding all of it.
    EXPECT_TRUE(plate.containsPoint({tile22.getMaxX(), tile22.getMaxY()}));
    EXPECT_LT(mark()->getLocalZOrder(), 1);
    // Another page has no mark; back on the page, the mark is there again.
    app.tap(app.findByImage("right_wood_btn.png"));
    app.frames(1);
    // Index 21 is puzzle 22 on page 2; page 3 starts at 33, so no tile there is the current one.
    EXPECT_EQ(mark(), nullptr);
    app.tap(app.findByImage("left_wood_btn.png"));
    app.frames(1);
    EXPECT_NE(mark(), nullptr);
}

} // namespace
} // namespace rl::test
