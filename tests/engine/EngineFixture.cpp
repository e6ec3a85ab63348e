/*
 * Provides the ground the engine tests stand on: small images on disk, a director with nothing
 * running, and a renderer that records calls. SetUp builds this state for each test and TearDown
 * takes it down, while the helpers step the director by hand so that time passes only when a test
 * says so.
 */
#include "EngineFixture.h"

#include "TestImages.h"

#include <cstdio>

namespace rl::test {

std::string frameFile(int i) {
    // Room for any non-negative 32-bit number: 1 + 10 digits + 4 + the terminator = 16.
    char name[16];
    std::snprintf(name, sizeof name, "f%d.png", i);
    return name;
}

std::vector<RecordingRenderer::Call> RecordingRenderer::draws() const {
    std::vector<Call> result;
    for (const auto& call : calls) {
        if (call.kind == Call::TEXTURE || call.kind == Call::RECT) {
            result.push_back(call);
        }
    }
    return result;
}

// Keeps drawing order and repeats, so tests can check layering as well as content.
std::vector<std::string> RecordingRenderer::texturesDrawn() const {
    std::vector<std::string> keys;
    for (const auto& call : calls) {
        if (call.kind == Call::TEXTURE) {
            keys.push_back(call.texture);
        }
    }
    return keys;
}

void EngineTest::SetUp() {
    writeSolidPng(assets.file("red.png"), 100, 50, {255, 0, 0, 255});
    writeSolidPng(assets.file("green.png"), 100, 50, {0, 255, 0, 255});
    writeSolidPng(assets.file("blue.png"), 100, 50, {0, 0, 255, 255});
    writeSolidPng(assets.file("big.png"), 200, 200, {9, 9, 9, 255});
    for (int i = 0; i < 4; ++i) {
        writeSolidPng(assets.file(frameFile(i)), 10, 10, {uint8_t(i * 60), 0, 0, 255});
    }
    FileUtils::getInstance()->setAssetRoot(assets.path());
    FileUtils::getInstance()->setSearchPaths({""});
    // The same file names return in every test, so cached textures must not outlive the files they
    // came from.
    TextureCache::getInstance()->removeAllTextures();
    director = Director::getInstance();
    director->reset();
    director->setFrameSize(720, 1280);
    // Design and frame have the same size, so the scale is 1.
    director->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
    director->setRenderer(&renderer);
    input = director->getEventDispatcher();
}

void EngineTest::TearDown() {
    // The reset comes first so that scenes exit while the fixture's members, such as a log they
    // write to, still exist. The renderer is a member too, so the director must drop its pointer.
    director->reset();
    director->setRenderer(nullptr);
    TextureCache::getInstance()->removeAllTextures();
}

Ptr<Scene> EngineTest::startScene() {
    auto scene = Scene::create();
    director->runWithScene(scene);
    // Applies the queued scene without letting any time pass, so a test's own frames count from
    // zero.
    director->step(0);
    return scene;
}

void EngineTest::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        director->step(dt);
    }
}

// No step runs between the two events, so a scene change requested by a handler waits for the next
// frame.
void EngineTest::tap(Vec2 at, int id) {
    input->dispatchTouchBegan(id, at);
    input->dispatchTouchEnded(id, at);
}

} // namespace rl::test
