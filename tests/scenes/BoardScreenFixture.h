#pragma once

#include "HeadlessApp.h"
#include "data/UserModel.h"
#include "engine/Engine.h"
#include "game/Iccs.h"
#include "scenes/GameSaver.h"

#include <chrono>
#include <string>

namespace rl::test {

// The screens of the puzzle and handicap modes on the headless app, over the shipped
// content database and a user model whose first-game tutorial has been seen. Tear-down
// resets the Director (the screens go, their robots stop) and waits for the robots'
// workers and the puzzle prefetch, so that the next test starts clean.
class ContentSceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The robot plays XQWLight, its opening book found among the assets.
    void useXQWLight();
    // True when the host has been sent the analytics event.
    static bool sent(const std::string& event);
    // The running scene's first child of type T, or null.
    template <class T> static T* runningLayer() {
        Scene* scene = Director::getInstance()->getRunningScene();
        if (scene == nullptr) {
            return nullptr;
        }
        for (const auto& child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child.get())) {
                return layer;
            }
        }
        return nullptr;
    }

    // The running scene's layer named "MAIN_SCENE_LAYER" if it is a T, or null.
    template <class T> static T* runningMainLayer() {
        Scene* scene = Director::getInstance()->getRunningScene();
        return scene == nullptr
                   ? nullptr
                   : dynamic_cast<T*>(scene->getChildByName(GameSaver::kMainLayerName));
    }

    HeadlessApp app;
    UserModel* model = nullptr;
};

// A screen with a board (the puzzle or the handicap screen) and the real XQWLight robot:
// opens it, plays moves by tapping as a player would, waits for the computer's answers.
template <class Screen> class BoardScreenTest : public ContentSceneTest {
protected:
    void SetUp() override {
        ContentSceneTest::SetUp();
        useXQWLight();
    }

    // Runs the scene (a new screen by default) for one frame.
    Screen* open(Ptr<Scene> scene = Screen::createScene()) {
        app.runScene(scene.get());
        app.frames(1);
        return screen = running();
    }
    // The screen that runs now (after a scene change and its transition).
    Screen* running() const { return runningMainLayer<Screen>(); }
    // Taps the piece and its target; false when the target is not offered, or when the
    // move neither lands nor ends the game within 60 frames.
    bool play(const std::string& iccs) {
        const IccsMove move = *parseIccs(iccs);
        const size_t before = moves();
        app.tap(screen->getCellPoint(move.fromCol, move.fromRow));
        app.frames(1);
        if (!screen->isCellOffered(move.toCol, move.toRow)) {
            return false;
        }
        app.tap(screen->getCellPoint(move.toCol, move.toRow));
        for (int i = 0; i < 60 && moves() == before && !screen->getIsGameFinished(); ++i) {
            app.frames(1);
        }
        return moves() > before || screen->getIsGameFinished();
    }
    size_t moves() const { return screen->getBoard()->getMoveList().size(); }
    // Frames until the board has the moves; the robot's worker gets a minute of wall time.
    // Returns the frames it took, or -1.
    int framesUntilMoves(size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        int frames = 0;
        while (moves() < count) {
            if (std::chrono::steady_clock::now() > deadline) {
                return -1;
            }
            app.frames(1);
            ++frames;
        }
        return frames;
    }

    Screen* screen = nullptr;
};

} // namespace rl::test
