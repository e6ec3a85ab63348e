/*
 * Checks how actions change a node as time passes, with the director stepped by hand in frames of
 * chosen length. Apart from the animation cache test, a test puts a node into a running scene,
 * starts actions on it, advances time with frames() and compares the node's state with values
 * worked out from the elapsed time. Some frames land exactly on the end of an action and others
 * run far past it, because those are the places where an end can come late or left-over time can
 * get lost.
 */
#include "EngineFixture.h"

namespace rl::test {
namespace {

using ActionTest = EngineTest;

TEST_F(ActionTest, MoveToReachesItsTargetExactlyWhenItsTimeIsUp) {
    struct Case {
        float duration;
        float dt;
        int framesBeforeEnd; // frames that leave it short of the end
    };
    // In each row (framesBeforeEnd + 1) * dt equals the duration on paper, for example 30 * 1/60 =
    // 0.5. Summed as floats the frames need not reach exactly 0.5, so an end test without
    // tolerance for rounding could finish a frame late.
    const std::vector<Case> cases = {{0.5f, 1.0f / 60, 29}, {0.5f, 1.0f / 30, 14},
                                     {0.5f, 0.1f, 4},       {1.0f, 1.0f / 60, 59},
                                     {0.3f, 0.1f, 2},       {0.5f, 0.25f, 1}};
    for (const auto& c : cases) {
        auto scene = startScene();
        auto node = Node::create();
        scene->addChild(node);
        node->runAction(MoveTo::create(c.duration, {300, -120}));
        frames(c.framesBeforeEnd, c.dt);
        EXPECT_LT(node->getPositionX(), 300) << c.duration << " / " << c.dt;
        EXPECT_EQ(node->getNumberOfRunningActions(), 1);
        frames(1, c.dt);
        // The comparison is exact: the last update has to put the node on the target itself, not
        // on an interpolated value close to it.
        EXPECT_EQ(node->getPosition(), Vec2(300, -120)) << c.duration << " / " << c.dt;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0);
        // Ends this round's scene so that the next case starts with a director that has nothing
        // running or queued.
        director->reset();
    }
}

TEST_F(ActionTest, IntervalActionsInterpolateLinearly) {
    auto scene = startScene();
    auto node = Sprite::create("red.png");
    scene->addChild(node);
    node->setPosition(100, 100);
    node->runAction(MoveBy::create(1, {100, -50}));
    node->runAction(ScaleTo::create(1, 2, 3));
    node->runAction(RotateBy::create(1, 90));
    node->runAction(FadeOut::create(1));
    // Half of the one second all four actions take, so each value is midway: x is 100 + 100/2, y
    // is 100 - 50/2, and the scales go from 1 to 1.5 and 2.
    frames(1, 0.5f);
    EXPECT_NEAR(node->getPositionX(), 150, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 75, 1e-3);
    EXPECT_NEAR(node->getScaleX(), 1.5, 1e-5);
    EXPECT_NEAR(node->getScaleY(), 2, 1e-5);
    EXPECT_NEAR(node->getRotation(), 45, 1e-4);
    // Half of 255 is 127.5, and the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    frames(1, 0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(200, 50));
    EXPECT_EQ(node->getScaleY(), 3);
    EXPECT_EQ(node->getOpacity(), 0);
    node->runAction(FadeIn::create(0.2f));
    frames(2, 0.1f);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTest, SequenceCarriesLeftOverTimeIntoTheNextStep) {
    auto scene = startScene();
    auto node = Node::create();
    scene->addChild(node);
    // The callback stands between two timed steps and takes no time itself. It has to run once, in
    // the frame that passes 0.25 s, and the count must stay at 1 to the end.
    int calls = 0;
    node->runAction(Sequence::create(MoveBy::create(0.25f, {100, 0}),
                                     CallFunc::create([&] { ++calls; }), DelayTime::create(0.1f),
                                     MoveBy::create(0.5f, {0, 100}), nullptr));
    struct Step {
        float dt;
        Vec2 position;
        int calls;
    };
    // 0.3 s: the first move is done and 0.05 s went into the delay.
    // 0.4 s: 0.05 s into the second move (0.1 of it). 0.85 s: done.
    const std::vector<Step> steps = {
        {0.3f, {100, 0}, 1}, {0.1f, {100, 10}, 1}, {0.45f, {100, 100}, 1}, {1.0f, {100, 100}, 1}};
    // The last step runs a full second after the sequence is over, to show that a finished
    // sequence neither moves the node on nor calls back again.
    for (const auto& s : steps) {
        frames(1, s.dt);
        EXPECT_NEAR(node->getPositionX(), s.position.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), s.position.y, 1e-3);
        EXPECT_EQ(calls, s.calls);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, RepeatForeverRestartsWithoutLosingTime) {
    auto scene = startScene();
    auto node = Node::create();
    scene->addChild(node);
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(RotateBy::create(4, 360), CallFunc::create([&] { ++rounds; }))));
    frames(240); // 4 s
    EXPECT_EQ(rounds, 1);
    frames(1, 2.5f); // a long frame: half a round more
    EXPECT_EQ(rounds, 1);
    // The total is 6.5 s, which is one round of 4 s plus 2.5 s, and 2.5 / 4 * 360 = 225. The
    // rotation adds up over the rounds and is not wrapped at 360.
    EXPECT_NEAR(node->getRotation(), 360 + 225, 1e-2);
    // This takes the total from 6.5 s to 12.5 s, past the round ends at 8 s and 12 s, so the
    // callback has to run twice within one step.
    frames(1, 6.0f); // crosses two more ends in one frame
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelay) {
    auto scene = startScene();
    auto sprite = Sprite::create("big.png");
    scene->addChild(sprite);
    auto animation = Animation::create();
    for (int i = 0; i < 4; ++i) {
        animation->addSpriteFrameWithFile(frameFile(i));
    }
    animation->setDelayPerUnit(0.1f);
    EXPECT_NEAR(animation->getDuration(), 0.4f, 1e-6);
    sprite->runAction(Animate::create(animation));
    struct Probe {
        int frames; // of 1/60 s, from the previous probe
        const char* shown;
    };
    // 0.1 s per frame: f0 on [0, 0.1), f1 from 0.1 s exactly, ..., f3 stays at the end.
    const std::vector<Probe> probes = {{1, "f0.png"}, {4, "f0.png"}, {1, "f1.png"}, {5, "f1.png"},
                                       {1, "f2.png"}, {6, "f3.png"}, {6, "f3.png"}, {30, "f3.png"}};
    // The probes add up to 1, 5, 6, 11, 12, 18, 24 and 54 frames. Frame 6 is 0.1 s and already
    // shows f1, while frame 5 at 0.083 s still shows f0.
    for (const auto& p : probes) {
        frames(p.frames);
        EXPECT_EQ(sprite->getFileName(), p.shown) << director->getTotalTime();
    }
    // The sprite started as the 200 x 200 big.png, so showing a frame also has to change its
    // content size to that of the frame.
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, AnimateLoopsAndRestoresTheOriginalFrame) {
    auto scene = startScene();
    auto sprite = Sprite::create("big.png");
    scene->addChild(sprite);
    auto animation = Animation::create({"f0.png", "f1.png"}, 0.25f, 2);
    animation->setRestoreOriginalFrame(true);
    EXPECT_NEAR(animation->getDuration(), 1.0f, 1e-6);
    sprite->runAction(Animate::create(animation));
    // One loop is 2 * 0.25 = 0.5 s, so 0.6 s is 0.1 s into the second loop. The next step reaches
    // 0.8 s, which is 0.3 s into it and shows f1.
    frames(1, 0.6f); // second loop, first frame
    EXPECT_EQ(sprite->getFileName(), "f0.png");
    frames(1, 0.2f);
    EXPECT_EQ(sprite->getFileName(), "f1.png");
    frames(1, 0.2f);
    EXPECT_EQ(sprite->getFileName(), "big.png");
}

TEST_F(ActionTest, AnimationCacheKeepsSharedAnimations) {
    auto* cache = AnimationCache::getInstance();
    EXPECT_EQ(cache->getAnimation("check"), nullptr);
    {
        auto animation = Animation::create({"f0.png"}, 0.08f);
        cache->addAnimation(animation, "check");
    }
    // This stops the test on null, as the next line dereferences the result. The local pointer is
    // gone by now, so the animation lives on through the cache's own reference.
    ASSERT_NE(cache->getAnimation("check"), nullptr);
    EXPECT_EQ(cache->getAnimation("check")->getFrames().size(), 1u);
    cache->removeAnimation("check");
    EXPECT_EQ(cache->getAnimation("check"), nullptr);
    cache->addAnimation(Animation::create({"f0.png"}, 0.08f), "again");
    // A director reset has to empty the cache too, or animations would carry over into later
    // tests.
    director->reset();
    EXPECT_EQ(cache->getAnimation("again"), nullptr);
}

TEST_F(ActionTest, ANodeMayRemoveItselfFromItsOwnAction) {
    auto scene = startScene();
    bool destroyed = false;
    struct Watched : Sprite {
        bool* flag = nullptr;
        // Writes through flag unconditionally, so flag must be set before the node can be
        // destroyed.
        ~Watched() override { *flag = true; }
    };
    {
        auto effect = makeRef<Watched>();
        effect->flag = &destroyed;
        effect->initWithFile("f0.png");
        scene->addChild(effect);
        // The callback captures a raw pointer because a counted one would keep the node alive for
        // as long as the action holds the callback.
        Node* raw = effect.get();
        effect->runAction(
            Sequence::create(Animate::create(Animation::create({"f0.png", "f1.png"}, 0.08f)),
                             CallFunc::create([raw] {
                                 raw->stopAllActions();
                                 raw->removeFromParentAndCleanup(true);
                             }),
                             MoveBy::create(1, {50, 50})));
    }
    // The animation takes 2 * 0.08 = 0.16 s, so the callback runs in the tenth frame at 0.167 s.
    // The node is removed while its own sequence is being stepped, with a move still to come, and
    // must be gone once the frames are done.
    frames(10);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->getChildrenCount(), 0);
}

TEST_F(ActionTest, StoppingByTagAndRestartingAnAction) {
    auto scene = startScene();
    auto node = Node::create();
    scene->addChild(node);
    auto move = MoveBy::create(1, {60, 0});
    move->setTag(5);
    node->runAction(move);
    node->runAction(RotateBy::create(1, 90));
    EXPECT_EQ(node->getActionByTag(5), move.get());
    frames(30);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    // The test's own pointer kept the stopped action alive for reuse. The second run takes x = 30
    // as its start and adds the full 60, which gives 90.
    node->runAction(move); // starts again from where the node is
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 90, 1e-3);
}

} // namespace
} // namespace rl::test
