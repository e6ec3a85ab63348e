#include "HeadlessApp.h"
#include "data/UserModel.h"
#include "game/Board.h"
#include "scenes/GameScene.h"

#include <benchmark/benchmark.h>

namespace {

// One frame of the game screen at 720×1280 offscreen: the full board with all 32 pieces,
// the last-move marks, a selected piece with its suggestions, the controls, both avatars,
// the turning ring and the running clock. Two players, so no worker thread runs.
void BM_GameSceneFrame(benchmark::State& state) {
    rl::test::HeadlessApp app;
    UserModel* model = UserModel::getInstance();
    model->setIsFirstOpen(false);
    model->setBoardType(int(state.range(0)));
    model->setTwoPlayerStr("07747"); // red's cannon to the centre: the marks show
    model->setGameMode(MODE_TWO_PLAYER);
    auto scene = GameScene::createScene();
    app.runScene(scene.get());
    auto* screen = dynamic_cast<GameScene*>(scene->getChildByName(GameSaver::kMainLayerName));
    app.tap(screen->getCellPoint(1, 9)); // green's horse: its suggestions show
    app.frames(2);
    if (screen->getBoard()->getCurrentSuggestions().empty()) {
        state.SkipWithError("no piece selected");
        return;
    }
    for (auto _ : state) {
        app.frames(1);
    }
    state.counters["pieces"] = 32;
}
BENCHMARK(BM_GameSceneFrame)->Arg(1)->Arg(6)->ArgName("skin")->Unit(benchmark::kMillisecond);

// The same screen waiting for the player, as a window steps it: each frame is recorded and
// compared with the last one drawn, and drawn only when it differs (here only when the
// running clock turns to the next second, once in sixty frames).
void BM_GameSceneFrameAtRest(benchmark::State& state) {
    rl::test::HeadlessApp app;
    UserModel* model = UserModel::getInstance();
    model->setIsFirstOpen(false);
    model->setBoardType(int(state.range(0)));
    model->setTwoPlayerStr("07747");
    model->setGameMode(MODE_TWO_PLAYER);
    auto scene = GameScene::createScene();
    app.runScene(scene.get());
    app.frames(2);
    auto* director = app.director();
    director->setSkipUnchangedFrames(true);
    app.frames(2);
    const uint64_t before = director->getTotalFrames();
    int drawn = 0;
    for (auto _ : state) {
        app.frames(1);
        drawn += director->didDrawLastFrame() ? 1 : 0;
    }
    const uint64_t stepped = director->getTotalFrames() - before;
    state.counters["drawn_share"] = stepped > 0 ? double(drawn) / double(stepped) : 0;
    director->setSkipUnchangedFrames(false);
}
BENCHMARK(BM_GameSceneFrameAtRest)->Arg(1)->Arg(6)->ArgName("skin")->Unit(benchmark::kMillisecond);

} // namespace
