// From a tap on the menu's Endgame entry to the first frame of a playable puzzle, headless:
// the theme loading screen preloads the theme (cached after the first round, as after any
// earlier visit), then the puzzle screen is built, becomes active and is drawn. Also the
// puzzle screen alone, built and drawn.
#include "ScreenBenchApp.h"
#include "data/UserModel.h"
#include "scenes/PuzzleScene.h"
#include "scenes/SceneFlow.h"

#include <benchmark/benchmark.h>

namespace {

struct PuzzleApp : ScreenBenchApp {
    PuzzleApp() {
        UserModel* model = UserModel::getInstance();
        model->setPuzzle(0);
        model->setSavePuzzleStr("");
    }
    PuzzleScene* playablePuzzle() const { return activeScreen<PuzzleScene>(); }
};

void BM_EndgameTapToPlayablePuzzle(benchmark::State& state) {
    PuzzleApp env;
    for (auto _ : state) {
        state.PauseTiming();
        auto menu = scenes::createMenuScene();
        env.app.runScene(menu.get());
        env.app.frames(2);
        rl::Node* entry = env.app.findByText("Endgame");
        state.ResumeTiming();
        env.app.tap(entry);
        int frames = 0;
        while (env.playablePuzzle() == nullptr && frames < 600) {
            env.app.frames(1);
            ++frames;
        }
        state.counters["frames"] = frames;
    }
}
BENCHMARK(BM_EndgameTapToPlayablePuzzle)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PuzzleSceneBuildAndDraw(benchmark::State& state) {
    PuzzleApp env;
    for (auto _ : state) {
        auto scene = PuzzleScene::createScene();
        env.app.runScene(scene.get());
    }
}
BENCHMARK(BM_PuzzleSceneBuildAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
