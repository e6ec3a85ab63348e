// The settings screens over a real game screen: what is chosen there reaches the game.
#include "SettingTestSupport.h"
#include "ai/AIEngine.h"
#include "ai/AIRobot.h"
#include "ai/xqwlight/AI_XQWLight.h"
#include "engine/FileUtils.h"
#include "game/Board.h"
#include "scenes/AILevelSettingScene.h"
#include "scenes/GameScene.h"
#include "scenes/SceneFlow.h"

#include <memory>
#include <mutex>

namespace settingtest {
namespace {

// An engine that only records the levels it is given (from the robot's thread or the main
// thread, so under a lock).
class LevelRecorder : public AIEngine {
public:
    // Shared between the test and the engines it hands out, so the levels stay readable whichever
    // engine wrote them and however long that engine lives.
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

class SettingGameReturnTest : public SettingScreenTest {
protected:
    SettingGameReturnTest() {
        // Asset names the engine asks for are resolved through the app's own file search.
        AI_XQWLight::setAssetLookup([](const std::string& name) {
            return rl::FileUtils::getInstance()->fullPathForFilename(name);
        });
        model()->setIsFirstOpen(false);
    }
    ~SettingGameReturnTest() override {
        // This body runs before the base destructor resets the shared model. The scenes go first,
        // then the robot workers are waited for, so that no worker is still running during that
        // reset.
        app.director()->reset();
        AIRobot::waitForAllWorkers();
    }
    GameScene* openGame(GAME_MODE mode) {
        // createScene takes no mode, so the mode has to be in the model first.
        model()->setGameMode(mode);
        auto scene = GameScene::createScene();
        app.runScene(scene);
        return dynamic_cast<GameScene*>(scene->getChildByName(GameSaver::kMainLayerName));
    }
};

TEST_F(SettingGameReturnTest, ALevelChosenFromTheComputersAvatarReachesTheRobot) {
    GameScene* game = openGame(MODE_SINGLE_PLAYER);
    ASSERT_NE(game, nullptr);
    auto record = std::make_shared<LevelRecorder::Record>();
    // The factory ignores the engine kind and captures the record by value: whatever engine the
    // robot asks for, its levels land in the same list.
    game->getBoard()->setRobot(AIRobot::initWith(
        game, [record](AIRobot::EngineKind) { return std::make_unique<LevelRecorder>(record); }));
    // Kept to check that leaving the chooser uncovers this same scene rather than building a new
    // game.
    rl::Scene* gameScene = app.scene();

    app.tap(game->getRightAvatar());
    app.frames(1);
    ASSERT_NE(layerOf<AILevelSettingScene>(), nullptr);
    app.tap(app.findByText("MASTER"));
    app.back();
    app.frames(2);
    EXPECT_EQ(app.scene(), gameScene);
    EXPECT_EQ(model()->getAILevel(), 4);
    // The robot's thread may also write here, so the list is read under the lock.
    std::lock_guard lock(record->mutex);
    // Set up at the stored level (0 + 1), then the chosen one (4 + 1).
    EXPECT_EQ(record->levels, (std::vector<int>{1, 5}));
}

} // namespace
} // namespace settingtest
