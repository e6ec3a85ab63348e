/*
 * Checks the director: the scene stack, transitions, the mapping between design and frame
 * coordinates, and when a frame is drawn. Scene changes are only queued by the call that asks for
 * them and take effect in the next step, so the tests call frames() between a request and the
 * check of its result. Scenes that log their lifecycle calls show the order of those calls, and
 * the recording renderer shows what was drawn and how often. Settings made on the director are
 * seen by later steps, so a few tests set them back at the end.
 */
#include "EngineFixture.h"

#include <functional>

namespace rl::test {
namespace {

// The lifecycle log outlives the scenes, which exit in TearDown.
class DirectorTest : public EngineTest {
protected:
    std::vector<std::string> log;
};

// A scene that writes its lifecycle calls into a shared log.
struct LoggedScene : Scene {
    std::vector<std::string>* log = nullptr;
    // Builds the scene by hand in place of create(), so init() has to be called here. The log
    // pointer must be set before the scene enters, since the lifecycle methods use it without a
    // check.
    static Ptr<LoggedScene> make(const std::string& name, std::vector<std::string>* log) {
        auto scene = makeRef<LoggedScene>();
        scene->init();
        scene->setName(name);
        scene->log = log;
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        log->push_back(getName() + " enter");
    }
    // The base call goes first and passes the event on to the children, so a child's line is
    // written before its parent's. The page turn test depends on this when it expects "late
    // active" ahead of "B active".
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log->push_back(getName() + " active");
    }
    void onExit() override {
        Scene::onExit();
        log->push_back(getName() + " exit");
    }
};

TEST_F(DirectorTest, SceneChangesApplyAtTheNextFrameInOrder) {
    auto a = LoggedScene::make("A", &log);
    auto b = LoggedScene::make("B", &log);
    auto c = LoggedScene::make("C", &log);
    director->runWithScene(a);
    // The first scene is queued like any later one, so nothing is running until a frame has been
    // stepped.
    EXPECT_EQ(director->getRunningScene(), nullptr);
    frames(1);
    EXPECT_EQ(director->getRunningScene(), a.get());
    director->pushScene(b);
    frames(1);
    // Replaces only the top of the stack. The first scene stays below it, which is why the later
    // pop brings that scene back.
    director->replaceScene(c);
    frames(1);
    director->popScene();
    frames(1);
    EXPECT_EQ(director->getRunningScene(), a.get());
    // At each change the old scene exits before the new one enters, and a scene without a
    // transition becomes active directly after entering.
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A active", "A exit", "B enter", "B active",
                                             "B exit", "C enter", "C active", "C exit", "A enter",
                                             "A active"}));
    EXPECT_FALSE(director->isEnded());
    log.clear();
    // This pops the last scene on the stack. The director ends as a result, but only when the next
    // frame applies the pop.
    director->popScene();
    EXPECT_FALSE(director->isEnded());
    frames(1);
    EXPECT_TRUE(director->isEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"A exit"});
}

TEST_F(DirectorTest, ReplacedScenesAreCleanedUpAndPushedOnesKept) {
    auto a = Scene::create();
    director->runWithScene(a);
    frames(1);
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, 0, "t");
    frames(2);
    director->pushScene(Scene::create());
    frames(3); // a is paused under the pushed scene
    director->popScene();
    frames(2);
    // Two ticks come from before the push and two from after the pop. The three frames under the
    // pushed scene add none, and the schedule itself survives.
    EXPECT_EQ(ticks, 2 + 2);
    director->replaceScene(Scene::create());
    frames(2);
    // Unlike a push, a replacement cleans the old scene up: its schedule is removed for good, and
    // the change applies early enough in the frame that not one more tick happens.
    EXPECT_EQ(ticks, 4);
    EXPECT_FALSE(a->isScheduled("t"));
    EXPECT_EQ(a->getReferenceCount(), 1); // only the test holds it now
}

TEST_F(DirectorTest, AScenePoppingItselfFromACallbackIsSafe) {
    auto base = startScene();
    auto top = Scene::create();
    director->pushScene(top);
    frames(1);
    auto button = Button::create("red.png");
    button->setPosition(100, 100);
    top->addChild(button);
    button->addClickEventListener([](Ref*) { Director::getInstance()->popScene(); });
    // Gives up the test's own reference, so the scene that handles the tap is kept alive by the
    // engine and not by this test.
    top.reset();
    tap({100, 100});
    // The callback has already asked for the pop, but the stack still holds both scenes. The scene
    // is therefore not taken away while its button is handling the touch.
    EXPECT_EQ(director->getSceneCount(), 2);
    frames(1);
    EXPECT_EQ(director->getRunningScene(), base.get());
    EXPECT_EQ(director->getSceneCount(), 1);
}

TEST_F(DirectorTest, PageTurnCompletesAfterItsDuration) {
    auto a = LoggedScene::make("A", &log);
    auto b = LoggedScene::make("B", &log);
    a->addChild(Sprite::create("red.png"));
    b->addChild(Sprite::create("green.png"));
    director->runWithScene(a);
    frames(1);
    log.clear();
    director->replaceScene(TransitionPageTurn::create(1.0f, b, false));
    // This frame both starts the transition and counts towards its time: 1 + 58 = 59 frames are
    // short of one second, and the sixtieth completes it.
    frames(1);
    EXPECT_TRUE(director->getRunningScene()->isTransition());
    // A node added to the incoming scene now becomes active with it, once.
    auto late = LoggedScene::make("late", &log);
    b->addChild(late);
    // The added node enters at once because its parent is already running, but it is not active
    // yet, as the transition is still going on.
    EXPECT_EQ(log, (std::vector<std::string>{"B enter", "late enter"}));
    // Both scenes are drawn while the page turns, and touches are ignored.
    EXPECT_EQ(renderer.texturesDrawn(), (std::vector<std::string>{"green.png", "red.png"}));
    EXPECT_FALSE(input->isEnabled());
    frames(58); // 59 frames: not yet one second
    EXPECT_TRUE(director->getRunningScene()->isTransition());
    frames(1);
    EXPECT_EQ(director->getRunningScene(), b.get());
    EXPECT_EQ(log, (std::vector<std::string>{"B enter", "late enter", "A exit", "late active",
                                             "B active"}));
    EXPECT_TRUE(input->isEnabled());
    // The finished transition must not hold on to the outgoing scene, so only the test's reference
    // is left.
    EXPECT_EQ(a->getReferenceCount(), 1);
    frames(1);
    EXPECT_EQ(renderer.texturesDrawn(), std::vector<std::string>{"green.png"});
}

TEST_F(DirectorTest, ViewPoliciesMapTheDesignOntoTheFrame) {
    struct Case {
        float frameW, frameH;
        ResolutionPolicy policy;
        Size visible;
        float scale;
        Vec2 designOfTopLeftPixel; // where frame pixel (0, 0) lands
    };
    using P = ResolutionPolicy;
    // FIXED_WIDTH and FIXED_HEIGHT fit one side and let the other follow: 1080 / 1440 = 0.75, and
    // 2340 / 0.75 = 3120. SHOW_ALL takes the smaller scale and leaves bars: for 1536 x 2048 that
    // is 0.8, the design covers 1152 pixels, and each side bar is 192 pixels or 240 design units,
    // hence x = -240.
    const std::vector<Case> cases = {
        {1080, 2340, P::FIXED_WIDTH, {1440, 3120}, 0.75f, {0, 3120}},
        {1080, 1920, P::FIXED_WIDTH, {1440, 2560}, 0.75f, {0, 2560}},
        {720, 1280, P::FIXED_WIDTH, {1440, 2560}, 0.5f, {0, 2560}},
        {1536, 2048, P::SHOW_ALL, {1440, 2560}, 0.8f, {-240, 2560}},
        {1080, 1920, P::SHOW_ALL, {1440, 2560}, 0.75f, {0, 2560}},
        {1080, 2340, P::SHOW_ALL, {1440, 2560}, 0.75f, {0, 2560 + 210 / 0.75f}},
        {1920, 1080, P::FIXED_HEIGHT, {1920 / 0.421875f, 2560}, 0.421875f, {0, 2560}},
        {2560, 1280, P::FIXED_HEIGHT, {5120, 2560}, 0.5f, {0, 2560}},
    };
    for (const auto& c : cases) {
        director->setFrameSize(c.frameW, c.frameH);
        director->setDesignResolutionSize(1440, 2560, c.policy);
        EXPECT_EQ(director->getVisibleSize(), c.visible) << c.frameW << "x" << c.frameH;
        EXPECT_EQ(director->getWinSize(), c.visible);
        EXPECT_EQ(director->getVisibleOrigin(), Vec2(0, 0));
        EXPECT_FLOAT_EQ(director->getViewScale(), c.scale);
        // Frame y runs down and design y runs up, so the top left pixel maps to the top edge of
        // the design, or above it where SHOW_ALL leaves a bar there.
        Vec2 corner = director->frameToDesign({0, 0});
        EXPECT_NEAR(corner.x, c.designOfTopLeftPixel.x, 1e-2) << c.frameW << "x" << c.frameH;
        EXPECT_NEAR(corner.y, c.designOfTopLeftPixel.y, 1e-2) << c.frameW << "x" << c.frameH;
        // The view transform and frameToDesign are inverse to each other.
        Vec2 pixel = director->designToFrame({100, 200});
        Vec2 back = director->frameToDesign(pixel);
        EXPECT_NEAR(back.x, 100, 1e-2);
        EXPECT_NEAR(back.y, 200, 1e-2);
    }
}

// In a wide view a column screen is laid out and shown as in the design width, centred;
// a wide screen gets the whole view. The running scene decides outside a build.
TEST_F(DirectorTest, ColumnScenesSeeTheDesignWidthAndStandCentred) {
    director->setFrameSize(2560, 1280);
    director->setDesignResolutionSize(1440, 2560, ResolutionPolicy::FIXED_HEIGHT);
    // While a layout is set for a build it decides the visible size by itself, with no scene
    // running yet.
    director->setBuildLayout(Director::BuildLayout::Column);
    EXPECT_EQ(director->getVisibleSize(), Size(1440, 2560));
    auto column = Scene::create();
    column->setColumnLayout(true);
    director->setBuildLayout(Director::BuildLayout::Wide);
    // The scale is 1280 / 2560 = 0.5, so the whole view is 2560 / 0.5 = 5120 design units wide.
    EXPECT_EQ(director->getVisibleSize(), Size(5120, 2560));
    director->setBuildLayout(Director::BuildLayout::None);
    director->placeColumn(column.get());
    EXPECT_EQ(column->getPositionX(), (5120 - 1440) / 2.0f);
    director->runWithScene(column.get());
    // The scene has to be running before the next check, because with the build layout at None it
    // is the running scene that narrows the visible size to the column.
    frames(1);
    EXPECT_EQ(director->getVisibleSize(), Size(1440, 2560));
    // A narrower view re-centres it.
    director->setFrameSize(1920, 1280);
    EXPECT_EQ(column->getPositionX(), (3840 - 1440) / 2.0f);
    // In a portrait view the column is the whole view.
    director->setFrameSize(720, 1280);
    director->setDesignResolutionSize(1440, 2560, ResolutionPolicy::FIXED_WIDTH);
    EXPECT_EQ(director->getVisibleSize(), Size(1440, 2560));
    EXPECT_EQ(column->getPositionX(), 0.0f);
}

TEST_F(DirectorTest, RendersThroughTheViewTransformAndStopsWithTheAnimation) {
    director->setFrameSize(720, 1280);
    director->setDesignResolutionSize(1440, 2560, ResolutionPolicy::FIXED_WIDTH);
    auto scene = startScene();
    scene->addChild(Sprite::create("red.png"));
    frames(1);
    // The view halves both axes and flips y around the frame height. Design y = 2560 lands at 1280
    // - 0.5 * 2560 = 0, the top of the frame, and design y = 0 lands at 1280.
    EXPECT_FLOAT_EQ(renderer.view.a, 0.5f);
    EXPECT_FLOAT_EQ(renderer.view.d, -0.5f);
    EXPECT_FLOAT_EQ(renderer.view.ty, 1280);
    int drawn = renderer.frames;
    director->stopAnimation();
    // The director is still stepped while the animation is stopped, but these steps must not reach
    // the renderer.
    frames(5);
    EXPECT_EQ(renderer.frames, drawn);
    director->startAnimation();
    frames(1);
    EXPECT_EQ(renderer.frames, drawn + 1);
    director->setRenderer(nullptr);
    frames(1); // no renderer: nothing drawn, nothing breaks
    EXPECT_EQ(renderer.frames, drawn + 1);
}

TEST_F(DirectorTest, ResetDropsScenesListenersAndSchedules) {
    auto scene = startScene();
    auto button = Button::create("red.png");
    scene->addChild(button);
    scene->schedule([](float) {}, 0, "t");
    // Makes sure that the button did register a listener, as the zero expected after the reset
    // would prove nothing otherwise.
    EXPECT_GT(input->getListenerCount(), 0);
    // Left in the queue: no frame is stepped before the reset, so the request is still waiting
    // when the reset comes.
    director->popScene();
    director->reset();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(input->getListenerCount(), 0);
    // The test still holds the scene, so these checks can look at it after the director has let go
    // of it.
    EXPECT_FALSE(scene->isRunning());
    EXPECT_FALSE(scene->isScheduled("t"));
    frames(1);
    EXPECT_FALSE(director->isEnded()); // the queued pop went with the reset
}

// A window keeps its last frame: with skipping on, a frame is drawn only when what it would
// draw differs from the last one drawn, whatever the change is.
TEST_F(DirectorTest, SkipsFramesThatDrawNothingNew) {
    struct Case {
        const char* what;
        std::function<void(Sprite&, Scene&)> change;
    };
    const std::vector<Case> cases = {
        {"moved", [](Sprite& s, Scene&) { s.setPosition(101, 100); }},
        {"faded", [](Sprite& s, Scene&) { s.setOpacity(128); }},
        {"tinted",
         [](Sprite& s, Scene&) {
             s.setColor({10, 20, 30});
         }},
        {"hidden", [](Sprite& s, Scene&) { s.setVisible(false); }},
        {"rotated", [](Sprite& s, Scene&) { s.setRotation(3); }},
        {"other image", [](Sprite& s, Scene&) { s.setTexture("green.png"); }},
        {"new child", [](Sprite&, Scene& scene) { scene.addChild(Sprite::create("blue.png")); }},
        {"frame resized", [this](Sprite&, Scene&) { director->setFrameSize(700, 1280); }},
        {"clear colour",
         [this](Sprite&, Scene&) {
             director->setClearColor({1, 2, 3, 255});
         }},
    };
    for (const auto& c : cases) {
        // Two of the cases change the frame size and the clear colour, so every round sets both
        // again before it takes its count.
        director->setFrameSize(720, 1280);
        director->setClearColor(Color4B::BLACK);
        director->setSkipUnchangedFrames(true);
        auto scene = startScene();
        auto sprite = Sprite::create("red.png");
        sprite->setPosition(100, 100);
        scene->addChild(sprite);
        // Draws the sprite for the first time. The count is taken after it, so that the three
        // frames which follow really have nothing new to show.
        frames(1);
        const int drawn = renderer.frames;
        frames(3);
        EXPECT_EQ(renderer.frames, drawn) << c.what << ": an unchanged frame was drawn";
        EXPECT_FALSE(director->didDrawLastFrame());
        c.change(*sprite, *scene);
        frames(1);
        EXPECT_EQ(renderer.frames, drawn + 1) << c.what << ": the change was not drawn";
        EXPECT_TRUE(director->didDrawLastFrame());
        // The changed picture is now the one to compare with, so the frames after it are skipped
        // again.
        frames(2);
        EXPECT_EQ(renderer.frames, drawn + 1) << c.what;
        director->reset();
    }
    // SetUp does not set this flag and the director is shared, so it is switched off here for the
    // tests that follow.
    director->setSkipUnchangedFrames(false);
}

TEST_F(DirectorTest, ARedrawRequestDrawsTheUnchangedFrameOnce) {
    director->setSkipUnchangedFrames(true);
    auto scene = startScene();
    scene->addChild(Sprite::create("red.png"));
    frames(2);
    const int drawn = renderer.frames;
    director->requestRedraw();
    // The request is used up by the first of these frames, and the other two are skipped again.
    frames(3);
    EXPECT_EQ(renderer.frames, drawn + 1);
    ASSERT_EQ(renderer.texturesDrawn().size(), 1u); // the whole frame, not a part
    director->setSkipUnchangedFrames(false);
    frames(2);
    // One draw came from the request and two from the frames just stepped, which makes 3.
    EXPECT_EQ(renderer.frames, drawn + 3); // without skipping every frame draws
}

} // namespace
} // namespace rl::test
