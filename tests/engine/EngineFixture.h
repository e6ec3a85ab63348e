#pragma once

#include "TempDir.h"
#include "engine/Engine.h"
#include "log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rl::test {

// "f0.png" … "f3.png": the animation frames of the test assets.
std::string frameFile(int i);

// A Renderer that remembers every call, for checking what is drawn and in what order.
class RecordingRenderer : public Renderer {
public:
    struct Call {
        enum Kind { TEXTURE, RECT, PUSH_CLIP, POP_CLIP } kind;
        std::string texture; // texture key
        AffineTransform toWorld;
        Size size;
        Color3B color;
        Color4B top, bottom;
        uint8_t opacity = 255;
        Rect clip;
    };

    void setViewTransform(const AffineTransform& t) override { view = t; }
    void beginFrame(Color4B) override {
        calls.clear();
        ++frames;
    }
    void endFrame() override {}
    void drawTexture(const Texture& texture, const AffineTransform& toWorld, Size size,
                     Color3B color, uint8_t opacity) override {
        calls.push_back(
            {Call::TEXTURE, texture.getKey(), toWorld, size, color, {}, {}, opacity, {}});
    }
    void drawRect(const AffineTransform& toWorld, Size size, Color4B top, Color4B bottom,
                  uint8_t opacity) override {
        calls.push_back({Call::RECT, "", toWorld, size, {}, top, bottom, opacity, {}});
    }
    void pushClip(const Rect& world) override {
        calls.push_back({Call::PUSH_CLIP, "", {}, {}, {}, {}, {}, 255, world});
    }
    void popClip() override { calls.push_back({Call::POP_CLIP, "", {}, {}, {}, {}, {}, 255, {}}); }

    // The texture and rectangle calls of the last frame (no clips), in order.
    std::vector<Call> draws() const;
    // Keys of the textures drawn in the last frame, in order.
    std::vector<std::string> texturesDrawn() const;

    AffineTransform view;
    // Every call of the last frame; the first clip is the Director's, to the design area.
    std::vector<Call> calls;
    int frames = 0;
};

// A fresh engine for each test: Director reset, a 720×1280 view with the same design size,
// an asset folder of small solid images ("red.png", "green.png", "blue.png", "big.png",
// "f0.png" … "f3.png"), and the recording renderer.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a scene and applies it (one frame of 0 s).
    Ptr<Scene> startScene();
    // n frames of dt seconds.
    void frames(int n, float dt = 1.0f / 60);
    // A touch down and up at the same design point.
    void tap(Vec2 at, int id = 0);

    Director* director = nullptr;
    EventDispatcher* input = nullptr;
    RecordingRenderer renderer;
    TempDir assets{"riverline-engine"};
};

} // namespace rl::test
