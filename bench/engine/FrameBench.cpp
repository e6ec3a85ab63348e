/*
 * Times one frame of a crowded scene in a headless app. The image and the font are written to a
 * temporary asset folder first, because the app is started on that folder; the scene is then
 * filled, run and stepped one frame per iteration. Set-up and the closing count of actions stay
 * outside the timed loop.
 */
#include "HeadlessApp.h"
#include "TestImages.h"
#include "engine/Engine.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// A busy screen: a background, 200 piece-sized sprites, 50 labels and 20 running actions
// (moves, rotations and fades that repeat forever), drawn into the 720×1280 offscreen
// target at the 1440×2560 design resolution.
void BM_FrameBusyScene(benchmark::State& state) {
    rl::test::TempDir assets;
    rl::test::writeQuarteredPng(assets.file("image/piece.png"), 140, 140, {200, 40, 40, 255},
                                {250, 230, 200, 255});
    std::filesystem::create_directories(assets.file("fonts"));
    std::filesystem::copy_file(rl::test::systemFontPath(), assets.file("fonts/arial.ttf"));
    rl::test::HeadlessApp app({assets.path()});

    auto scene = rl::Scene::create();
    scene->addChild(rl::LayerColor::create({156, 204, 201, 255}));
    std::vector<rl::Sprite*> sprites;
    for (int i = 0; i < 200; ++i) {
        auto sprite = rl::Sprite::create("piece.png");
        // Ten columns by twenty rows: i = 199 lands at x = 80 + 9 * 140 = 1340, y = 200 + 19 * 110
        // = 2290, still inside the design area.
        sprite->setPosition(float(80 + (i % 10) * 140), float(200 + (i / 10) * 110));
        sprite->setScale(0.8f);
        sprites.push_back(sprite.get());
        scene->addChild(sprite);
    }
    for (int i = 0; i < 50; ++i) {
        auto label = rl::Label::createWithTTF("Label " + std::to_string(i), "fonts/arial.ttf", 48);
        label->setPosition(float(200 + (i % 5) * 260), float(2400 - (i / 5) * 60));
        scene->addChild(label);
    }
    for (int i = 0; i < 20; ++i) {
        // Every tenth sprite, 0 to 190, gets one action.
        rl::Node* target = sprites[size_t(i * 10)];
        rl::Ptr<rl::Action> action;
        switch (i % 3) {
        case 0:
            // The two moves cancel out, so the sprite does not drift however long the run lasts.
            action = rl::RepeatForever::create(rl::Sequence::create(
                rl::MoveBy::create(0.5f, {40, 0}), rl::MoveBy::create(0.5f, {-40, 0})));
            break;
        case 1:
            action = rl::RepeatForever::create(rl::RotateBy::create(1.0f, 360));
            break;
        default:
            action = rl::RepeatForever::create(
                rl::Sequence::create(rl::FadeOut::create(0.5f), rl::FadeIn::create(0.5f)));
        }
        target->runAction(action);
    }
    app.runScene(scene);
    app.frames(2); // textures uploaded

    for (auto _ : state) {
        app.frames(1);
    }
    // Summed over the sprites after the loop: 20 shows that no action ended during the run.
    state.counters["actions"] = 0;
    for (rl::Sprite* s : sprites) {
        state.counters["actions"] += s->getNumberOfRunningActions();
    }
}
BENCHMARK(BM_FrameBusyScene)->Unit(benchmark::kMillisecond);

} // namespace
