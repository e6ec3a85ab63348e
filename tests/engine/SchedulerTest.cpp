/*
 * Runs timers, per-frame updates and actions against time supplied by frames(), so results depend
 * on the number of frames and their dt and not on the clock. Callbacks count their calls in
 * variables that the test compares after stepping. Nodes have to be in the running scene for their
 * work to be carried out.
 */
#include "EngineFixture.h"

#include <cmath>

namespace rl::test {
namespace {

using SchedulerTest = EngineTest;

// Calls follow elapsed time, not the number of frames: at 0.25 s, a frame of 1 s makes four calls,
// so three frames make 12. Rows that end right on a boundary, such as 120 frames for 2 s, would
// come out one short if rounding in the summed time were not allowed for.
TEST_F(SchedulerTest, IntervalTimersFireOncePerIntervalPassed) {
    struct Case {
        float interval;
        float dt;
        int frames;
        int calls;
    };
    const std::vector<Case> cases = {
        {0, 1.0f / 60, 10, 10},    // every frame
        {0.5f, 1.0f / 60, 120, 4}, // 2 s
        {0.5f, 1.0f / 60, 29, 0},  // just short of the first
        {0.25f, 1.0f, 3, 12},      // long frames catch up
        {1.0f / 60, 1.0f / 60, 60, 60},
    };
    for (const auto& c : cases) {
        auto scene = startScene();
        int calls = 0;
        scene->schedule([&](float) { ++calls; }, c.interval, "tick");
        frames(c.frames, c.dt);
        EXPECT_EQ(calls, c.calls) << c.interval << " / " << c.dt << " x " << c.frames;
        // Comes while `calls` is still in scope, since the timer's lambda refers to it.
        director->reset();
    }
}

TEST_F(SchedulerTest, OnceTimersFireOnceAfterTheirDelay) {
    auto scene = startScene();
    float got = 0;
    int calls = 0;
    scene->scheduleOnce(
        [&](float dt) {
            // Receives the time since scheduling, about 0.5 s, and not the 1/60 s of the frame
            // that fired it.
            got = dt;
            ++calls;
        },
        0.5f, "once");
    frames(29);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(got, 0.5f, 1e-4);
    EXPECT_FALSE(scene->isScheduled("once"));
    frames(60);
    EXPECT_EQ(calls, 1);
}

// scheduleUpdate() on a node outside a scene is remembered and takes effect on entry. Removal
// without cleanup just suspends it, so 3 + 2 frames are counted and their time adds up to 5/60 s.
TEST_F(SchedulerTest, UpdatesRunOnlyWhileTheNodeRuns) {
    struct Counter : Node {
        int updates = 0;
        float time = 0;
        void update(float dt) override {
            ++updates;
            time += dt;
        }
    };
    auto scene = startScene();
    auto counter = makeRef<Counter>();
    counter->scheduleUpdate();
    frames(3);
    EXPECT_EQ(counter->updates, 0); // not in a scene yet
    scene->addChild(counter);
    frames(3);
    EXPECT_EQ(counter->updates, 3);
    counter->removeFromParentAndCleanup(false);
    frames(3);
    EXPECT_EQ(counter->updates, 3);
    scene->addChild(counter);
    frames(2);
    EXPECT_EQ(counter->updates, 5);
    counter->unscheduleUpdate();
    frames(2);
    EXPECT_EQ(counter->updates, 5);
    EXPECT_NEAR(counter->time, 5.0f / 60, 1e-6);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleAndRemoveNodes) {
    auto scene = startScene();
    auto a = Node::create();
    auto b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    Node* rawB = b.get();
    // Gives up the test's own reference, so the removal in the callback can destroy the node while
    // its timer is pending. rawB is used in that one call and not after it.
    b.reset();
    int aCalls = 0, bCalls = 0, later = 0;
    a->schedule(
        [&](float) {
            ++aCalls;
            a->unschedule("a");       // itself
            rawB->removeFromParent(); // and the other node, whose timer comes next
            a->schedule([&](float) { ++later; }, 0, "added");
        },
        0, "a");
    rawB->schedule([&](float) { ++bCalls; }, 0, "b");
    frames(3);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(later, 2); // from the frame after it was added
    EXPECT_EQ(scene->getChildrenCount(), 1);
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesTheTimer) {
    auto scene = startScene();
    int first = 0, second = 0;
    scene->schedule([&](float) { ++first; }, 0, "k");
    scene->schedule([&](float) { ++second; }, 0, "k");
    frames(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
    scene->unscheduleAllCallbacks();
    frames(2);
    EXPECT_EQ(second, 2);
}

// What a frame loop that sleeps at rest asks: is there work every frame, and when is the
// next timer due.
TEST_F(SchedulerTest, TellsWhenTheNextWorkIsDue) {
    auto* scheduler = director->getScheduler();
    auto scene = startScene();
    EXPECT_FALSE(scheduler->hasPerFrameWork());
    EXPECT_TRUE(std::isinf(scheduler->timeUntilNextTimer()));

    scene->schedule([](float) {}, 1.0f, "second");
    scene->scheduleOnce([](float) {}, 0.5f, "half");
    // After 0.3 s the one-shot is due in 0.2 s and the interval timer in 0.7 s; the nearer one is
    // reported.
    frames(6, 0.05f);
    EXPECT_NEAR(scheduler->timeUntilNextTimer(), 0.2, 1e-4);
    EXPECT_FALSE(scheduler->hasPerFrameWork());
    frames(5, 0.05f); // the one-shot has fired: the next is the second's
    EXPECT_NEAR(scheduler->timeUntilNextTimer(), 0.45, 1e-4);

    auto sprite = Sprite::create("red.png");
    scene->addChild(sprite);
    sprite->runAction(MoveBy::create(0.1f, {10, 0}));
    EXPECT_TRUE(scheduler->hasPerFrameWork());
    frames(10, 0.05f);
    EXPECT_FALSE(scheduler->hasPerFrameWork()); // done actions do not count

    scene->scheduleUpdate();
    EXPECT_TRUE(scheduler->hasPerFrameWork());
    scheduler->pauseTarget(scene.get());
    EXPECT_FALSE(scheduler->hasPerFrameWork()); // nor do paused targets
    EXPECT_TRUE(std::isinf(scheduler->timeUntilNextTimer()));
    scheduler->resumeTarget(scene.get());
    // The one-second timer is still scheduled, but a waiting timer is not per-frame work.
    scene->unscheduleUpdate();
    EXPECT_FALSE(scheduler->hasPerFrameWork());
}

} // namespace
} // namespace rl::test
