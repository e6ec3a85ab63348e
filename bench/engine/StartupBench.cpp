#include "HeadlessApp.h"
#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

// Peak resident memory of this process so far, in MB (VmHWM).
double peakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
    }
    return 0;
}

// From launch to the first drawn frame of the main menu, headless: the application delegate
// sets the view and runs the loading screen, which preloads 35 images and 5 sounds, opens
// the content database and loads the texts; then the menu builds and draws. Each iteration
// starts on a fresh data folder with an empty texture cache, as a new process would (the
// process's own start, SDL's set-up and the fonts' first opening are not counted after the
// first iteration; scripts/measure.sh times whole processes).
void BM_LaunchToFirstMenuFrame(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            rl::test::HeadlessApp app;
            rl::app::AppDelegate delegate;
            state.ResumeTiming();
            delegate.applicationDidFinishLaunching();
            frames = 0;
            for (;;) {
                // As the headless shell does: each frame first lets the loader finish.
                rl::TextureCache::getInstance()->waitForLoader();
                app.frames(1);
                ++frames;
                rl::Scene* scene = app.scene();
                if ((scene && scene->getChildByName("MenuScene")) || frames > 600) {
                    break;
                }
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["peakRSS_MB"] = peakResidentMb();
}
BENCHMARK(BM_LaunchToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
