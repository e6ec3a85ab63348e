// From a tap on the handicap configuration screen's confirm button to the first frame of a
// playable handicap game, headless: the choice is committed, the handicap screen is built
// (the presets read from the content database and replayed, the robot created), becomes
// active and is drawn. Also the configuration screen alone, built and drawn.
#include "ScreenBenchApp.h"
#include "data/UserModel.h"
#include "scenes/ConfigForgoScene.h"
#include "scenes/ForgoScene.h"

#include <benchmark/benchmark.h>

namespace {

struct ForgoApp : ScreenBenchApp {
    ForgoApp() {
        UserModel* model = UserModel::getInstance();
        model->setGameMode(MODE_FORGO);
        model->setForgoGameStr("");
    }
    ForgoScene* playableGame() const { return activeScreen<ForgoScene>(); }
};

// Argument: the number of pieces forgone (each one preset query and four replayed moves).
void BM_ConfirmToPlayableHandicapGame(benchmark::State& state) {
    static const char* choices[] = {"XDT_", "XDT_MXP_TXX_",
                                    "XDT_MDT_MDP_XDP_PDT_PDP_TDD_XXT_MXT_MXP_"};
    const char* forgo = choices[state.range(0)];
    ForgoApp env;
    for (auto _ : state) {
        state.PauseTiming();
        UserModel::getInstance()->setForgoStr(forgo);
        UserModel::getInstance()->setForgoGameStr("");
        auto config = ConfigForgoScene::createScene();
        env.app.runScene(config.get());
        env.app.frames(1);
        rl::Node* confirm = env.app.findByName(ConfigForgoScene::CONFIRM_NAME);
        state.ResumeTiming();
        env.app.tap(confirm);
        int frames = 0;
        while (env.playableGame() == nullptr && frames < 600) {
            env.app.frames(1);
            ++frames;
        }
        state.counters["frames"] = frames;
    }
}
BENCHMARK(BM_ConfirmToPlayableHandicapGame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ConfigForgoSceneBuildAndDraw(benchmark::State& state) {
    ForgoApp env;
    UserModel::getInstance()->setForgoStr("XDT_MXP_TXX_");
    for (auto _ : state) {
        auto scene = ConfigForgoScene::createScene();
        env.app.runScene(scene.get());
    }
}
BENCHMARK(BM_ConfigForgoSceneBuildAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
