// The settings screens over real game screens (and their robots): what is chosen there
// reaches the game.
#include "SettingTestSupport.h"
#include "ai/AIEngine.h"
#include "ai/AIRobot.h"
#include "ai/xqwlight/AI_XQWLight.h"
#include "engine/FileUtils.h"
#include "engine/SceneQuery.h"
#include "game/Board.h"
#include "game/StoredRobot.h"
#include "scenes/AILevelSettingScene.h"
#include "scenes/BoardSettingScene.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"
#include "scenes/PuzzleScene.h"
#include "scenes/SceneFlow.h"
#include "scenes/SettingScene.h"

#include <memory>
#include <mutex>

namespace settingtest {
namespace {

// An engine that only records the levels it is given (from the robot's thread or the main
// thread, so under a lock).
class LevelRecorder : public AIEngine {
public:
    struct Record {
        std::mutex mutex;
        std::vector<int> levels;
    };
    explicit LevelRecorder(std::shared_ptr<Record> record) : record_(std::move(record)) {}
    int setDifficultyLevel(int level) override {
        std::lock_guard lock(record_->mutex);
        record_->levels.push_back(level);
        return 0;
    }
    int initGame() override { return 0; }
    int generateMove(int* r1, int* c1, int* r2, int* c2) override {
        *r1 = *c1 = *r2 = *c2 = -1;
        return 0;
    }
    int onHumanMove(int, int, int, int) override { return 0; }
    std::string getInfo() override { return "level recorder"; }

private:
    std::shared_ptr<Record> record_;
};

class SettingReturnRobotTest : public SettingScreenTest {
protected:
    SettingReturnRobotTest() {
        AI_XQWLight::setAssetLookup([](const std::string& name) {
            return rl::FileUtils::getInstance()->fullPathForFilename(name);
        });
        model()->setIsFirstOpen(false);
    }
    ~SettingReturnRobotTest() override {
        app.director()->reset();
        AIRobot::waitForAllWorkers();
    }
    GameScene* openGame(GAME_MODE mode) {
        model()->setGameMode(mode);
        auto scene = GameScene::createScene();
        app.runScene(scene);
        return dynamic_cast<GameScene*>(scene->getChildByName(GameSaver::kMainLayerName));
    }
    // Two averaged patches of a game screen: the middle of an empty square of the board,
    // and the red general (averaged, so a pixel's shift in the layout does not matter).
    struct Probe {
        float board[3], piece[3];
    };
    void average(rl::Vec2 centre, float half, float out[3]) {
        out[0] = out[1] = out[2] = 0;
        constexpr int kSteps = 9;
        for (int i = 0; i < kSteps; ++i) {
            for (int j = 0; j < kSteps; ++j) {
                const rl::Vec2 at = centre + rl::Vec2(half * (2.0f * i / (kSteps - 1) - 1),
                                                      half * (2.0f * j / (kSteps - 1) - 1));
                const rl::Color4B c = app.pixelAtDesign(at);
                out[0] += c.r / float(kSteps * kSteps);
                out[1] += c.g / float(kSteps * kSteps);
                out[2] += c.b / float(kSteps * kSteps);
            }
        }
    }
    Probe probe(GameScene* game) {
        const float cell = game->getCellPoint(1, 0).x - game->getCellPoint(0, 0).x;
        Probe p;
        average((game->getCellPoint(0, 1) + game->getCellPoint(1, 2)) / 2, 0.15f * cell, p.board);
        average(game->getCellPoint(4, 0), 0.3f * cell, p.piece);
        return p;
    }
    static bool near(const float a[3], const float b[3]) {
        return std::abs(a[0] - b[0]) <= 6 && std::abs(a[1] - b[1]) <= 6 &&
               std::abs(a[2] - b[2]) <= 6;
    }
    // The settings screen as a game screen's pause pop-up opens it.
    SettingScene* openSettings() {
        auto scene = scenes::createSettingScene();
        app.runScene(scene);
        app.frames(1);
        return layerOf<SettingScene>();
    }
};

TEST_F(SettingReturnRobotTest, LeavingReturnsToTheWaitingGameOfTheModeOrTheMenu) {
    // Not waiting: the menu.
    openSettings();
    app.tap(app.findByName("BACK_BTN"));
    app.frames(1);
    EXPECT_NE(layerOf<MenuScene>(), nullptr);

    // From a puzzle: the puzzle screen again, not the menu.
    model()->setGameMode(MODE_PUZZLE);
    model()->setIsGameSceneWaiting(true);
    openSettings();
    app.tap(app.findByName("BACK_BTN"));
    app.frames(1);
    EXPECT_NE(app.scene()->getChildByName(GameSaver::kMainLayerName), nullptr);
    EXPECT_NE(layerOf<PuzzleScene>(), nullptr);

    // From a two-player game, by the back key, pressed twice: one game screen.
    model()->setGameMode(MODE_TWO_PLAYER);
    model()->setIsGameSceneWaiting(true);
    openSettings();
    app.back();
    app.back();
    app.frames(1);
    auto* game = layerOf<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getGameMode(), MODE_TWO_PLAYER);
    EXPECT_EQ(app.director()->getSceneCount(), 1);
}

TEST_F(SettingReturnRobotTest, TheMenuAndThePuzzlePauseMenuOpenTheSettingsAndGetThemBack) {
    auto menu = scenes::createMenuScene();
    app.runScene(menu);
    app.tap(app.findByText("Setting"));
    app.frames(1);
    ASSERT_NE(layerOf<SettingScene>(), nullptr);
    app.tap(app.findByName("BACK_BTN"));
    app.frames(1);
    ASSERT_NE(layerOf<MenuScene>(), nullptr);

    // The puzzle screen's pause pop-up: Setting, then back to the puzzle, not the menu.
    model()->setGameMode(MODE_PUZZLE);
    auto puzzle = scenes::createSceneForGameMode();
    app.runScene(puzzle);
    ASSERT_NE(layerOf<PuzzleScene>(), nullptr);
    app.back();
    app.advance(0.5f);
    ASSERT_NE(app.findByText("Setting"), nullptr);
    app.tap(app.findByText("Setting"));
    app.advance(0.5f);
    ASSERT_NE(layerOf<SettingScene>(), nullptr);
    app.tap(app.findByName("BACK_BTN"));
    app.frames(1);
    EXPECT_NE(layerOf<PuzzleScene>(), nullptr);
}

TEST_F(SettingReturnRobotTest, AThemeChosenInTheSettingsIsTheWaitingGamesBoardAndPieces) {
    // What a game drawn in theme 1 and in theme 3 looks like.
    model()->setBoardType(3);
    const Probe theme3 = probe(openGame(MODE_SINGLE_PLAYER));
    model()->setBoardType(1);
    const Probe theme1 = probe(openGame(MODE_SINGLE_PLAYER));
    ASSERT_FALSE(near(theme1.board, theme3.board));
    ASSERT_FALSE(near(theme1.piece, theme3.piece));

    // A game in theme 1 is left for the settings; theme 3 is chosen there.
    ASSERT_TRUE(model()->getIsGameSceneWaiting());
    SettingScene* settings = openSettings();
    app.tap(app.findByName("SKIN_ROW"));
    app.frames(1);
    auto* themes = layerOf<BoardSettingScene>();
    ASSERT_NE(themes, nullptr);
    app.tap(rl::scene_query::worldCenter(themes->getThumbnail(3)));
    app.advance(1);
    app.tap(app.findByName("BACK_BTN"));
    app.frames(1);
    ASSERT_EQ(layerOf<SettingScene>(), settings);
    EXPECT_EQ(
        static_cast<rl::Sprite*>(settings->getPanel()->getChildByName(SettingScene::kDemoBoardName))
            ->getFileName(),
        "tuong_do_3.png");

    app.back();
    app.frames(2);
    auto* game = layerOf<GameScene>();
    ASSERT_NE(game, nullptr);
    const Probe shown = probe(game);
    EXPECT_TRUE(near(shown.board, theme3.board));
    EXPECT_TRUE(near(shown.piece, theme3.piece));
}

TEST_F(SettingReturnRobotTest, ALevelChosenFromTheComputersAvatarReachesTheRobot) {
    GameScene* game = openGame(MODE_SINGLE_PLAYER);
    ASSERT_NE(game, nullptr);
    auto record = std::make_shared<LevelRecorder::Record>();
    game->getBoard()->setRobot(AIRobot::initWith(
        game, AIRobot::EngineKind::XQWLight, storedAILevel(),
        [record](AIRobot::EngineKind) { return std::make_unique<LevelRecorder>(record); }));
    rl::Scene* gameScene = app.scene();

    app.tap(game->getRightAvatar());
    app.frames(1);
    ASSERT_NE(layerOf<AILevelSettingScene>(), nullptr);
    app.tap(app.findByText("MASTER"));
    app.back();
    app.frames(2);
    EXPECT_EQ(app.scene(), gameScene);
    EXPECT_EQ(model()->getAILevel(), 4);
    std::lock_guard lock(record->mutex);
    // Set up at the stored level (0 + 1), then the chosen one (4 + 1).
    EXPECT_EQ(record->levels, (std::vector<int>{1, 5}));
}

} // namespace
} // namespace settingtest
