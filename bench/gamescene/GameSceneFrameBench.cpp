#include "HeadlessApp.h"
#include "data/UserModel.h"
#include "engine/EventDispatcher.h"
#include "game/Board.h"
#include "game/Iccs.h"
#include "scenes/GameScene.h"
#include "scenes/RecordPanel.h"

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

// The saved two-player game of the first `plies` moves of a long game (ICCS): the
// first-mover digit, then four digits a move, rows counted from the top.
std::string savedGame(int plies) {
    static const char* const moves[] = {
        "b2b9", "h7h8", "b9d9", "i6i5", "d9a9", "e9e8", "h2h9", "b7a7", "h9f9", "g6g5",
        "f9i9", "i5i4", "a9a6", "g9e7", "i3i4", "c6c5", "a3a4", "h8h7", "g3g4", "a7d7",
        "g4g5", "e8e9", "i9c9", "d7d8", "c0a2", "d8b8", "g5g6", "e9f9", "i4i5", "h7h9",
        "c9h9", "e7c9", "h9c9", "b8b1", "i0i4", "b1b6", "a6e6", "b6a6", "a4a5", "a6b6",
        "i4i2", "f9e9", "i5h5", "b6b8", "h5h6", "e9e8", "i2i6", "b8c8", "c9c5", "c8a8",
        "c5f5", "e8e9", "g6g7", "e9e8", "a2c0", "e8f8", "a5b5", "a8c8", "h6g6", "c8b8"};
    std::string text = "0";
    for (int i = 0; i < plies && i < int(std::size(moves)); ++i) {
        const std::optional<IccsMove> m = parseIccs(moves[i]);
        for (int digit : {m->fromCol, 9 - m->fromRow, m->toCol, 9 - m->toRow}) {
            text.push_back(char('0' + digit));
        }
    }
    return text;
}

// The game screen of a sixty-ply game: the move list under the board full, its last move
// highlighted. Each frame draws the list's labels; nothing is laid out again.
void BM_GameSceneFrameWithMoveList(benchmark::State& state) {
    rl::test::HeadlessApp app;
    UserModel* model = UserModel::getInstance();
    model->setIsFirstOpen(false);
    model->setBoardType(1);
    model->setNotation(state.range(0) == 0 ? "wxf" : "chinese");
    model->setTwoPlayerStr(savedGame(60));
    model->setGameMode(MODE_TWO_PLAYER);
    auto scene = GameScene::createScene();
    app.runScene(scene.get());
    app.frames(2);
    auto* screen = dynamic_cast<GameScene*>(scene->getChildByName(GameSaver::kMainLayerName));
    if (screen->getBoard()->getGame().plies().size() != 60) {
        state.SkipWithError("the saved game did not replay");
        return;
    }
    for (auto _ : state) {
        app.frames(1);
    }
    model->setNotation("");
}
BENCHMARK(BM_GameSceneFrameWithMoveList)->Arg(0)->Arg(1)->ArgName("chinese")->Unit(benchmark::kMillisecond);

// The same full game on the board turned round: the board image is drawn turned, the pieces
// upright.
void BM_GameSceneFrameFlipped(benchmark::State& state) {
    rl::test::HeadlessApp app;
    UserModel* model = UserModel::getInstance();
    model->setIsFirstOpen(false);
    model->setBoardType(1);
    model->setFlippedModes("1");
    model->setTwoPlayerStr(savedGame(60));
    model->setGameMode(MODE_TWO_PLAYER);
    auto scene = GameScene::createScene();
    app.runScene(scene.get());
    app.frames(2);
    for (auto _ : state) {
        app.frames(1);
    }
    model->setFlippedModes("");
}
BENCHMARK(BM_GameSceneFrameFlipped)->Unit(benchmark::kMillisecond);

// A frame after a step in review: the highlight moves, the review board shows another
// position (the list is not written again).
void BM_GameSceneFrameReviewStep(benchmark::State& state) {
    rl::test::HeadlessApp app;
    UserModel* model = UserModel::getInstance();
    model->setIsFirstOpen(false);
    model->setBoardType(1);
    model->setTwoPlayerStr(savedGame(60));
    model->setGameMode(MODE_TWO_PLAYER);
    auto scene = GameScene::createScene();
    app.runScene(scene.get());
    app.frames(2);
    auto* screen = dynamic_cast<GameScene*>(scene->getChildByName(GameSaver::kMainLayerName));
    RecordPanel* panel = screen->getRecordPanel();
    panel->review(30);
    int delta = 1;
    for (auto _ : state) {
        panel->step(delta);
        delta = -delta;
        app.frames(1);
    }
}
BENCHMARK(BM_GameSceneFrameReviewStep)->Unit(benchmark::kMillisecond);

} // namespace
