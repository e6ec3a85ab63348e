#pragma once

#include "BenchFiles.h"
#include "HeadlessApp.h"
#include "ai/AIRobot.h"
#include "data/SQLiteHelper.h"
#include "data/UserModel.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "scenes/GameSaver.h"

// The headless game for the benchmarks that open a game screen: the content database and
// the texts loaded, the first-start help off. On leaving, the scenes go and the robots'
// workers are waited for.
struct ScreenBenchApp {
    ScreenBenchApp() {
        bench::findEngineFilesThroughFileUtils();
        SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
        SQLiteHelper::getInstance()->getLanguageData();
        UserModel::getInstance()->setIsFirstOpen(false);
    }
    ~ScreenBenchApp() {
        rl::Director::getInstance()->reset();
        AIRobot::waitForAllWorkers();
    }
    ScreenBenchApp(const ScreenBenchApp&) = delete;
    ScreenBenchApp& operator=(const ScreenBenchApp&) = delete;

    // The running scene's game screen when it is a Screen and active (playable); else null.
    template <class Screen> Screen* activeScreen() const {
        rl::Scene* scene = rl::Director::getInstance()->getRunningScene();
        auto* screen =
            scene == nullptr
                ? nullptr
                : dynamic_cast<Screen*>(scene->getChildByName(GameSaver::kMainLayerName));
        return screen != nullptr && screen->isActive() ? screen : nullptr;
    }

    rl::test::HeadlessApp app;
};
