#include "HeadlessApp.h"
#include "data/SQLiteHelper.h"
#include "data/UserModel.h"
#include "engine/Director.h"
#include "scenes/SceneFlow.h"
#include "scenes/SettingScene.h"

#include <benchmark/benchmark.h>

namespace {

// The shipped assets and content database, as the game runs them headless.
struct SettingsApp {
    SettingsApp() {
        SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
        SQLiteHelper::getInstance()->getLanguageData();
        UserModel::getInstance()->loadSetting();
    }
    rl::test::HeadlessApp app;
};

// Building a screen and drawing its first frame (textures already cached after the first
// round, as they are once the start-up screen has preloaded them).
void buildAndDraw(benchmark::State& state, rl::Ptr<rl::Scene> (*create)()) {
    SettingsApp env;
    for (auto _ : state) {
        auto scene = create();
        env.app.runScene(scene);
    }
}

void BM_SettingSceneBuild(benchmark::State& state) {
    buildAndDraw(state, &scenes::createSettingScene);
}
BENCHMARK(BM_SettingSceneBuild)->Unit(benchmark::kMillisecond);

void BM_LevelChooserBuild(benchmark::State& state) {
    buildAndDraw(state, &scenes::createAILevelSettingScene);
}
BENCHMARK(BM_LevelChooserBuild)->Unit(benchmark::kMillisecond);

void BM_ThemeChooserBuild(benchmark::State& state) {
    buildAndDraw(state, &scenes::createBoardSettingScene);
}
BENCHMARK(BM_ThemeChooserBuild)->Unit(benchmark::kMillisecond);

// One language switch on the settings screen (it stores the document and rerenders the six
// captions), then a frame.
void BM_SettingLanguageSwitch(benchmark::State& state) {
    SettingsApp env;
    auto scene = scenes::createSettingScene();
    env.app.runScene(scene);
    SettingScene* screen = nullptr;
    for (rl::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<SettingScene*>(child)) {
            screen = layer;
        }
    }
    bool vietnamese = false;
    for (auto _ : state) {
        vietnamese = !vietnamese;
        screen->languageSet(vietnamese ? LANGUAGE_VIETNAMESE : LANGUAGE_ENGLISH, false);
        env.app.frames(1);
    }
    screen->languageSet(LANGUAGE_ENGLISH, false);
}
BENCHMARK(BM_SettingLanguageSwitch)->Unit(benchmark::kMillisecond);

} // namespace
