#include "HeadlessApp.h"
#include "data/UserModel.h"
#include "engine/EventDispatcher.h"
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

// A frame while a piece is dragged, as a window steps it: the pointer moves every frame (a
// pointer move, a touch move and the piece following it), then the frame is drawn. The
// cannon goes back and forth between two of its cells without being let go.
void BM_GameSceneFrameWhileDragging(benchmark::State& state) {
    rl::test::HeadlessApp app;
    UserModel* model = UserModel::getInstance();
    model->setIsFirstOpen(false);
    model->setBoardType(1);
    model->setTwoPlayerStr("");
    model->setGameMode(MODE_TWO_PLAYER);
    auto scene = GameScene::createScene();
    app.runScene(scene.get());
    auto* screen = dynamic_cast<GameScene*>(scene->getChildByName(GameSaver::kMainLayerName));
    auto* input = app.director()->getEventDispatcher();
    const rl::Vec2 from = screen->getCellPoint(7, 2), to = screen->getCellPoint(7, 6);
    input->dispatchTouchBegan(0, from);
    input->dispatchTouchMoved(0, from + rl::Vec2{0, 60});
    app.frames(1);
    if (screen->getBoard()->getSelectedPiece() == nullptr) {
        state.SkipWithError("the cannon was not picked up");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        const float t = float(step++ % 60) / 59.0f;
        const rl::Vec2 at = from + (to - from) * (t < 0.5f ? 2 * t : 2 - 2 * t);
        input->dispatchMouseMove(at);
        input->dispatchTouchMoved(0, at);
        app.frames(1);
    }
    input->dispatchTouchEnded(0, from);
}
BENCHMARK(BM_GameSceneFrameWhileDragging)->Unit(benchmark::kMillisecond);

} // namespace
