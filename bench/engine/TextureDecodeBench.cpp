#include "TempDir.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A 1440×1600 board-sized PNG with enough detail that it does not compress to nothing.
class BoardImage {
public:
    BoardImage() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1440, 1600, 32, SDL_PIXELFORMAT_RGBA32);
        auto* pixels = static_cast<uint8_t*>(s->pixels);
        uint32_t noise = 12345;
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                noise = noise * 1664525u + 1013904223u;
                uint8_t* p = pixels + y * s->pitch + x * 4;
                p[0] = uint8_t(180 + (x / 160 + y / 160) % 2 * 40 + (noise >> 28));
                p[1] = uint8_t(130 + (noise >> 29));
                p[2] = uint8_t(80 + (y % 7));
                p[3] = 255;
            }
        }
        IMG_SavePNG(s, dir.file("board.png").c_str());
        SDL_FreeSurface(s);
        rl::FileUtils::getInstance()->setAssetRoot(dir.path());
    }
    rl::test::TempDir dir;
};

BoardImage& boardImage() {
    static BoardImage image;
    return image;
}

// Request to callback: decode on the loader thread, texture made and callback run on the
// calling thread, as one frame would see it.
void BM_AsyncDecodeBoardPng(benchmark::State& state) {
    boardImage();
    auto* cache = rl::TextureCache::getInstance();
    for (auto _ : state) {
        cache->removeAllTextures();
        rl::Texture* result = nullptr;
        cache->addImageAsync("board.png", [&](rl::Texture* t) { result = t; });
        cache->waitForLoader();
        cache->processCompletions();
        benchmark::DoNotOptimize(result);
        if (!result) {
            state.SkipWithError("decode failed");
            break;
        }
    }
    cache->removeAllTextures();
}
BENCHMARK(BM_AsyncDecodeBoardPng)->Unit(benchmark::kMillisecond);

// The main thread's share of an async load: turning a decoded image into a texture and
// running its callback (the decoding itself happened on the loader thread).
void BM_AsyncCompletionOnMainThread(benchmark::State& state) {
    boardImage();
    auto* cache = rl::TextureCache::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        cache->removeAllTextures();
        rl::Texture* result = nullptr;
        cache->addImageAsync("board.png", [&](rl::Texture* t) { result = t; });
        cache->waitForLoader();
        state.ResumeTiming();
        cache->processCompletions();
        benchmark::DoNotOptimize(result);
    }
    cache->removeAllTextures();
}
BENCHMARK(BM_AsyncCompletionOnMainThread)->Unit(benchmark::kMicrosecond);

} // namespace
