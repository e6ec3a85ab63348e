/*
 * Checks how a layer sorts back-key presses into first and double ones by the number of frames
 * since the press before. The fixture puts the layer into a running scene and gives it a delegate
 * that records its calls in order; the tests step frames, press the key and compare that record.
 * The layer carries its armed state from one press to the next, so enough frames have to pass
 * before a new sequence starts.
 */
#include "scenes/HardKeyLayer.h"
#include "HeadlessApp.h"
#include "engine/EventDispatcher.h"
#include "engine/EventKeyboard.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RecordingDelegate : GameDelegate {
    std::vector<std::string> calls;
    void onFirstKeyClick() override { calls.push_back("first"); }
    void onDoubleKey() override { calls.push_back("double"); }
};

class HardKeyLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = rl::Scene::create();
        auto layer = HardKeyLayer::create(&delegate);
        keys = layer.get();
        scene->addChild(layer);
        app.runScene(scene);
    }
    // Back-key presses, the given number of frames after the previous one.
    std::vector<std::string> pressAfter(const std::vector<int>& gaps) {
        for (int gap : gaps) {
            app.frames(gap);
            app.back();
        }
        // This is the whole record since it was last cleared, so a caller has to clear it before
        // each sequence.
        return delegate.calls;
    }
    rl::test::HeadlessApp app;
    RecordingDelegate delegate;
    HardKeyLayer* keys = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(HardKeyLayerTest, TellsAFirstPressFromAQuickSecondOne) {
    struct Case {
        std::vector<int> gaps;
        Calls expected;
    };
    const Case cases[] = {
        {{5, 30}, {"first", "double"}},
        {{5, 10, 10}, {"first", "double", "double"}},
        {{5, 70}, {"first", "first"}},
        // Exactly 60 frames: no call, but the layer is armed again.
        {{5, 60}, {"first"}},
        {{5, 60, 1}, {"first", "first"}},
        {{5, 59}, {"first", "double"}},
    };
    // After a first press, a gap of 59 frames still gives a double and one of 70 a new first. A
    // double does not arm the layer again, so in 5, 10, 10 the third press is a double too.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.gaps));
        delegate.calls.clear();
        app.frames(80); // the layer re-arms by itself
        ASSERT_TRUE(keys->isReady());
        EXPECT_EQ(pressAfter(c.gaps), c.expected);
    }
}

TEST_F(HardKeyLayerTest, OtherKeysAndAMissingDelegateMakeNoCall) {
    auto* dispatcher = app.director()->getEventDispatcher();
    using Key = rl::EventKeyboard::KeyCode;
    for (Key code : {Key::KEY_NONE, Key::KEY_MENU, Key::KEY_ENTER, Key::KEY_SPACE}) {
        dispatcher->dispatchKeyPressed(code);
        dispatcher->dispatchKeyReleased(code);
    }
    app.frames(1);
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_TRUE(keys->isReady());

    // The first press still disarms the layer although nobody is told. The second, ten frames
    // later, takes the path of the double key, so both calls are tried with a null delegate.
    keys->setKeyDelegate(nullptr);
    app.back();
    app.frames(10);
    app.back();
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_FALSE(keys->isReady());
}

} // namespace
