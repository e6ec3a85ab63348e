// The screens in a landscape window: column screens fill the window with their own
// background, the result panel stands over the board, the tutorial leaves out the slide
// that the side panel never makes, a resized window reopens the board screen in the new
// layout with its game, and the pointer turns into a hand over a movable piece.
#include "GameSceneFixture.h"

#include "data/SQLiteHelper.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/Board.h"
#include "scenes/PausePopUp.h"
#include "scenes/SceneFlow.h"

#include <cmath>

namespace rl::test {
namespace {

using Shape = Director::PointerShape;

class WideWindowTest : public GameSceneTest {
protected:
    void TearDown() override {
        GameSceneTest::TearDown();
        portrait();
    }
    // The view of a 1920 × 1080 window, as the app delegate sets it.
    void landscape() {
        Director* director = Director::getInstance();
        director->setFrameSize(1920, 1080);
        director->setDesignResolutionSize(1440, 2560, ResolutionPolicy::FIXED_HEIGHT);
    }
    // The headless target's own portrait view.
    void portrait() {
        Director* director = Director::getInstance();
        director->setFrameSize(SdlRenderer::kDefaultOffscreenWidth,
                               SdlRenderer::kDefaultOffscreenHeight);
        director->setDesignResolutionSize(1440, 2560, ResolutionPolicy::FIXED_WIDTH);
    }
    GameScene* runningGame() const {
        Scene* running = Director::getInstance()->getRunningScene();
        return running ? dynamic_cast<GameScene*>(running->getChildByName(GameSaver::kMainLayerName))
                       : nullptr;
    }
};

bool sameColour(Color4B a, Color4B b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// The left margin of the window (frame pixels from the top-left; the target shows the
// frame's left 720 pixels) takes the colour the screen's background has just inside its
// column, on the same row.
TEST_F(WideWindowTest, ColumnScreensFillTheMarginsWithTheirOwnBackground) {
    struct Case {
        const char* screen;
        rl::Ptr<Scene> (*build)();
        Vec2 insideColumn; // a design point of bare background near the column's left edge
    };
    const Case cases[] = {
        {"menu", &scenes::createMenuScene, {20, 300}},
        {"editor", &scenes::createEditorScene, {20, 60}},
        {"handicap set-up", &scenes::createConfigForgoScene, {20, 60}},
    };
    landscape();
    for (const Case& c : cases) {
        app.runScene(c.build().get());
        app.frames(2);
        Scene* scene = Director::getInstance()->getRunningScene();
        ASSERT_TRUE(scene->isColumnLayout()) << c.screen;
        ASSERT_GT(scene->getPositionX(), 100.0f) << c.screen;
        const Vec2 inside = scene->convertToWorldSpace(c.insideColumn);
        const Color4B expected = app.pixelAtDesign(inside);
        const Color4B margin = app.pixelAtDesign({10, inside.y});
        EXPECT_FALSE(sameColour(margin, Color4B::BLACK)) << c.screen;
        EXPECT_TRUE(sameColour(margin, expected))
            << c.screen << ": " << int(margin.r) << "," << int(margin.g) << "," << int(margin.b)
            << " vs " << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
    }
}

// Back in a portrait window the same screen has no margins left to fill.
TEST_F(WideWindowTest, ABackgroundStopsAtTheColumnOnceTheWindowIsTallAgain) {
    landscape();
    app.runScene(scenes::createMenuScene().get());
    app.frames(1);
    Scene* scene = Director::getInstance()->getRunningScene();
    auto* layer = dynamic_cast<LayerColor*>(scene->getChildByName(GameSaver::kMainLayerName));
    if (layer == nullptr) {
        for (const auto& child : scene->getChildren()) {
            if ((layer = dynamic_cast<LayerColor*>(child.get())) != nullptr) {
                break;
            }
        }
    }
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->getSideBleed(), scene->getPositionX());
    portrait();
    EXPECT_EQ(scene->getPositionX(), 0.0f);
    EXPECT_EQ(layer->getSideBleed(), 0.0f);
}

TEST_F(WideWindowTest, TheResultPanelStandsOverTheBoardAndStillCoversTheWholeWindow) {
    landscape();
    open(MODE_TWO_PLAYER);
    ASSERT_TRUE(screen->isLandscape());
    Board* board = screen->getBoard();
    board->onGameOver(board->getBottomHand());
    app.advance(0.5f);
    Node* panel = app.findByName(PlayScene::kGameOverPopUpName);
    ASSERT_NE(panel, nullptr);
    const Rect boardBox = board->getSprite()->getBoundingBox();
    Node* frame = panel->getChildByName("frameImage");
    ASSERT_NE(frame, nullptr);
    const Vec2 frameMid = frame->convertToWorldSpace(
        {0.5f * frame->getContentSize().width, 0.5f * frame->getContentSize().height});
    EXPECT_NEAR(frameMid.x, boardBox.getMidX(), 2.0f);
    EXPECT_NEAR(frameMid.y, boardBox.getMidY(), 2.0f);
    // The side panel's controls stay out of reach behind the cover.
    app.tap(screen->getHomeButton());
    app.advance(1.0f);
    EXPECT_EQ(runningGame(), screen);
    EXPECT_NE(app.findByName(PlayScene::kGameOverPopUpName), nullptr);
}

// The first game's hand teaches the controls' slide: shown in portrait, left out beside
// the side panel, where the clocks run from the start.
TEST_F(WideWindowTest, TheFirstGameTutorialIsLeftOutInLandscape) {
    const struct {
        bool wide;
        bool hand;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        if (c.wide) {
            landscape();
        }
        model->setIsFirstOpen(true);
        open(MODE_TWO_PLAYER);
        EXPECT_EQ(screen->getTutorialHand() != nullptr, c.hand) << c.wide;
        EXPECT_EQ(screen->getIsTutorFinished(), !c.hand) << c.wide;
        if (!c.hand) {
            app.advance(1.5f);
            EXPECT_GT(screen->getLeftTime(), 1.0);
        }
    }
}

TEST_F(WideWindowTest, ThePausePanelsMenuButtonSpeaksTheChosenLanguage) {
    SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
    SQLiteHelper::getInstance()->getLanguageData();
    const struct {
        GAME_LANGUAGE language;
        const char* title;
    } cases[] = {{LANGUAGE_ENGLISH, "Menu"}, {LANGUAGE_VIETNAMESE, "Trình đơn"}};
    for (const auto& c : cases) {
        model->setLanguage(c.language);
        open(MODE_TWO_PLAYER);
        app.back();
        app.frames(1);
        auto* button = app.findByName<Button>("menuBtn");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTitleText(), c.title);
    }
}

// Portrait to landscape and back: each time the game comes back on a new screen in the
// window's layout, with its moves; a view that still fits reopens nothing.
TEST_F(WideWindowTest, AResizedWindowReopensTheBoardScreenInTheNewLayoutWithItsGame) {
    open(MODE_TWO_PLAYER);
    ASSERT_TRUE(play("h2e2"));
    ASSERT_TRUE(play("h9g7"));
    const std::string fen = screen->getBoardFen();
    EXPECT_FALSE(scenes::reopenRunningBoardScreen());
    for (bool wide : {true, false}) {
        GameScene* before = runningGame();
        if (wide) {
            landscape();
        } else {
            portrait();
        }
        ASSERT_TRUE(scenes::reopenRunningBoardScreen()) << wide;
        app.frames(2);
        GameScene* now = runningGame();
        ASSERT_NE(now, nullptr) << wide;
        EXPECT_NE(now, before) << wide;
        EXPECT_EQ(now->isLandscape(), wide);
        EXPECT_EQ(now->getBoard()->getMoveList().size(), 2u) << wide;
        EXPECT_EQ(now->getBoardFen(), fen) << wide;
        EXPECT_FALSE(scenes::reopenRunningBoardScreen()) << wide;
    }
}

// The level chooser pushed over the game: the window changes shape under it, and the game
// comes back in the new layout once the chooser is closed.
TEST_F(WideWindowTest, AGameUnderAChooserComesBackInTheLayoutOfTheResizedWindow) {
    open(MODE_TWO_PLAYER);
    ASSERT_TRUE(play("h2e2"));
    ASSERT_TRUE(play("h9g7"));
    GameScene* before = runningGame();
    Director::getInstance()->pushScene(scenes::createAILevelSettingScene());
    app.frames(2);
    landscape();
    EXPECT_FALSE(scenes::reopenRunningBoardScreen());
    Director::getInstance()->popScene();
    app.frames(3);
    GameScene* now = runningGame();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, before);
    EXPECT_TRUE(now->isLandscape());
    EXPECT_EQ(now->getBoard()->getMoveList().size(), 2u);
}

// A finished game keeps its result on screen rather than being reopened.
TEST_F(WideWindowTest, AFinishedGameStaysOnItsScreenWhenTheWindowChanges) {
    open(MODE_TWO_PLAYER);
    Board* board = screen->getBoard();
    board->onGameOver(board->getBottomHand());
    app.advance(0.5f);
    landscape();
    EXPECT_FALSE(scenes::reopenRunningBoardScreen());
    app.frames(2);
    EXPECT_EQ(runningGame(), screen);
}

TEST_F(WideWindowTest, ThePointerIsAHandOverAMovablePieceAndAnArrowElsewhere) {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    auto* director = Director::getInstance();
    for (bool wide : {false, true}) {
        if (wide) {
            landscape();
        }
        open(MODE_TWO_PLAYER);
        const struct {
            int col, row;
            Shape shape;
        } cases[] = {
            {7, 2, Shape::Hand},  // red's cannon, red to move
            {4, 5, Shape::Arrow}, // an empty point
            {7, 7, Shape::Arrow}, // green's cannon, not green's turn
            {7, 2, Shape::Hand},
        };
        for (const auto& c : cases) {
            dispatcher->dispatchMouseMove(screen->getCellPoint(c.col, c.row));
            EXPECT_EQ(director->getPointerShape(), c.shape) << wide << " " << c.col << c.row;
        }
        // Under the pause panel nothing can be picked up.
        app.back();
        app.frames(1);
        dispatcher->dispatchMouseMove(screen->getCellPoint(7, 2));
        EXPECT_EQ(director->getPointerShape(), Shape::Arrow) << wide;
        app.tap(app.findByName("resumeBtn"));
        app.advance(0.5f);
        ASSERT_EQ(app.findByName(PlayScene::kPausePopUpName), nullptr);
        dispatcher->dispatchMouseMove(screen->getCellPoint(7, 2));
        ASSERT_EQ(director->getPointerShape(), Shape::Hand) << wide;
        // Another screen starts with the arrow.
        app.runScene(Scene::create().get());
        app.frames(1);
        EXPECT_EQ(director->getPointerShape(), Shape::Arrow) << wide;
    }
}

} // namespace
} // namespace rl::test
