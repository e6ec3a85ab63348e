#pragma once

#include "TempDir.h"
#include "engine/Director.h"
#include "engine/SdlRenderer.h"
#include "log/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rl {
class Node;
class Scene;
} // namespace rl

namespace rl::test {

// The engine as the game runs it, headless: a fresh temp data folder (removed afterwards)
// as the writable folder, the build's assets with the game's lookup folders, a fresh
// UserDefault, the Director reset with the 1440×2560 fixed-width view on the 720×1280
// offscreen target, silent audio, URLs only recorded, and every log line captured.
// Frames advance by the fixed frame interval. Input goes straight to the dispatcher, as
// the shell delivers it between frames; call frames() afterwards to let scene changes
// apply.
class HeadlessApp {
public:
    struct Options {
        std::string assetRoot; // empty: the build tree's assets
        int width = SdlRenderer::kDefaultOffscreenWidth;
        int height = SdlRenderer::kDefaultOffscreenHeight;
    };
    HeadlessApp();
    explicit HeadlessApp(Options options);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    // As a new process would start over the same data folder: scenes, listeners and
    // textures go, the UserDefault is read again from disk.
    void relaunch();

    // Frames of the animation interval; advance() runs whole frames covering the time.
    void frames(int n = 1);
    void advance(float seconds);
    float frameInterval() const;

    void runScene(Scene* scene);
    Scene* scene() const;

    // Input in design coordinates.
    void tap(Vec2 design);
    // Taps the centre of the node; fails the test when it is null.
    void tap(const Node* node);
    void touchDown(Vec2 design, int id = 0);
    void touchMove(Vec2 design, int id = 0);
    void touchUp(Vec2 design, int id = 0);
    void back();

    // Searches of the running scene (see engine/SceneQuery.h for "shown" and "topmost").
    Node* findByName(const std::string& name) const;
    Node* findByTag(int tag) const;
    Node* findByText(const std::string& text) const;   // topmost shown Label/Button title
    Node* findByImage(const std::string& image) const; // topmost shown Sprite/Button
    template <class T> T* findByName(const std::string& name) const {
        return dynamic_cast<T*>(findByName(name));
    }
    std::vector<std::string> shownTexts() const; // every shown text, for failure messages

    // Captured log lines (both channels) since start-up or the last clear.
    log::Capture& logs() { return *capture_; }

    // The last drawn frame.
    bool screenshot(const std::string& path) const;
    Color4B pixel(int x, int y) const;        // target pixels from the top-left
    Color4B pixelAtDesign(Vec2 design) const; // the pixel under a design point

    const std::string& dataDir() const { return data_.path(); }
    const std::string& assetRoot() const { return assetRoot_; }
    SdlRenderer& renderer() { return *renderer_; }
    Director* director() const { return Director::getInstance(); }

private:
    void start();
    void stop();

    Options options_;
    TempDir data_;
    std::string assetRoot_;
    std::unique_ptr<log::Capture> capture_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::string savedAssetRoot_, savedWritable_;
    std::vector<std::string> savedSearchPaths_;
};

// GoogleTest fixture holding one HeadlessApp named app.
class AppTest : public ::testing::Test {
protected:
    HeadlessApp app;
};

} // namespace rl::test
