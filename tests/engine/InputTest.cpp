/*
 * Feeds touches and key releases to the event dispatcher by hand and compares the callbacks that
 * follow with an expected sequence. Nodes go into a scene from startScene() first, because
 * delivery follows the tree that is drawn. Several listeners write to one vector owned by the
 * test, so their order relative to each other can be checked. Tests that build a scene per table
 * row reset the director at the end of the row. Frames are run just where the picture matters.
 */
#include "EngineFixture.h"

namespace rl::test {
namespace {

using InputTest = EngineTest;

// A full-screen listener node that records what reaches it.
struct Catcher {
    Ptr<Node> node;
    Ptr<EventListenerTouchOneByOne> listener;
    std::vector<std::string>* log;

    // Both callbacks hold `this`, so a Catcher must not be copied, moved or destroyed while
    // touches can still reach its listener, and the vector must live as long. `claim` becomes the
    // result of the began callback: true asks for the rest of the touch, false declines it.
    Catcher(Node* parent, const std::string& name, int z, bool swallow, bool claim,
            std::vector<std::string>* events)
        : node(Node::create()), listener(EventListenerTouchOneByOne::create()), log(events) {
        node->setName(name);
        node->setContentSize({720, 1280});
        parent->addChild(node, z);
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, claim](Touch*, Event*) {
            log->push_back(node->getName() + " began");
            return claim;
        };
        listener->onTouchEnded = [this](Touch*, Event*) {
            log->push_back(node->getName() + " ended");
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, node);
    }
};

// The end of a touch goes to those that claimed its start. Swallowing takes effect only together
// with a claim: when tieB swallows but declines, tieA still gets the touch. tieA is built to claim
// and swallow, so low stays silent even when tieB lets the touch through.
TEST_F(InputTest, TouchesGoToTheTopmostDrawnNodeFirst) {
    struct Case {
        const char* what;
        bool swallowTop;
        bool claimTop;
        std::vector<std::string> expected;
    };
    // Drawn order: low (z 0), tieA (z 1), tieB (z 1, added later) → tieB is on top.
    const std::vector<Case> cases = {
        {"swallowing top claims alone", true, true, {"tieB began", "tieB ended"}},
        {"non-swallowing top shares",
         false,
         true,
         {"tieB began", "tieA began", "tieB ended", "tieA ended"}},
        {"top declines", true, false, {"tieB began", "tieA began", "tieA ended"}},
    };
    for (const auto& c : cases) {
        auto scene = startScene();
        std::vector<std::string> events;
        Catcher low(scene, "low", 0, true, true, &events);
        Catcher tieA(scene, "tieA", 1, true, true, &events);
        Catcher tieB(scene, "tieB", 1, c.swallowTop, c.claimTop, &events);
        tap({10, 10});
        EXPECT_EQ(events, c.expected) << c.what;
        // Done while the events and the Catchers are still in scope, since the listeners point to
        // them.
        director->reset();
    }
}

// Nobody swallows, so one touch visits all four and spells out the order, the reverse of drawing.
// sibling (z 1) lies above the whole subtree of parent, and under (z -1) lies beneath its own
// parent.
TEST_F(InputTest, ChildrenAboveZeroAreAboveTheirParentAndBelowZeroUnder) {
    auto scene = startScene();
    std::vector<std::string> events;
    Catcher parent(scene, "parent", 0, false, true, &events);
    Catcher over(parent.node, "over", 0, false, true, &events);
    Catcher under(parent.node, "under", -1, false, true, &events);
    Catcher sibling(scene, "sibling", 1, false, true, &events);
    input->dispatchTouchBegan(0, {1, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"sibling began", "over began", "parent began",
                                                "under began"}));
}

// Changes the set of listeners in the middle of a dispatch. mid loses its node before its turn and
// hears nothing, low is still reached, and top gets no end although it returned true, because its
// listener is gone by then.
TEST_F(InputTest, ListenersMayRemoveThemselvesAndOthersWhileCalled) {
    auto scene = startScene();
    std::vector<std::string> events;
    Catcher top(scene, "top", 2, false, true, &events);
    Catcher mid(scene, "mid", 1, false, true, &events);
    Catcher low(scene, "low", 0, false, true, &events);
    top.listener->onTouchBegan = [&](Touch*, Event*) {
        events.push_back("top began");
        input->removeEventListener(top.listener);
        mid.node->removeFromParent();
        return true;
    };
    tap({5, 5});
    EXPECT_EQ(events, (std::vector<std::string>{"top began", "low began", "low ended"}));
}

// The release point decides, not the path: sliding to x 600, past the right edge at 410, and back
// to (370, 650) still ends in a click, while a release outside cancels. A system cancel gives
// CANCELED even at the button's centre. Moves are reported inside and outside alike.
TEST_F(InputTest, ButtonsEndInsideAndCancelOutside) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        Vec2 release;
        bool cancel; // the system cancels the touch
        std::vector<TouchEventType> expected;
        int clicks;
    };
    using T = TouchEventType;
    // The button is 100×50 centred on (360, 640).
    const std::vector<Case> cases = {
        {"tap", {}, {360, 640}, false, {T::BEGAN, T::ENDED}, 1},
        {"slide off", {{600, 640}}, {600, 640}, false, {T::BEGAN, T::MOVED, T::CANCELED}, 0},
        {"slide off and back",
         {{600, 640}, {370, 650}},
         {370, 650},
         false,
         {T::BEGAN, T::MOVED, T::MOVED, T::ENDED},
         1},
        {"system cancel", {}, {360, 640}, true, {T::BEGAN, T::CANCELED}, 0},
    };
    for (const auto& c : cases) {
        auto scene = startScene();
        auto button = Button::create("red.png");
        button->setPosition(360, 640);
        scene->addChild(button);
        std::vector<TouchEventType> got;
        int clicks = 0;
        // Sampled inside the BEGAN callback, so the highlight has to be set before the listener is
        // told.
        bool highlightedWhileDown = false;
        // Captures the button by reference; a copied Ptr stored in the button's own listener would
        // keep it alive for good.
        button->addTouchEventListener([&](Ref* sender, TouchEventType type) {
            EXPECT_EQ(sender, button.get());
            got.push_back(type);
            if (type == T::BEGAN) {
                highlightedWhileDown = button->isHighlighted();
            }
        });
        button->addClickEventListener([&](Ref*) { ++clicks; });
        input->dispatchTouchBegan(1, {360, 640});
        for (Vec2 m : c.moves) {
            input->dispatchTouchMoved(1, m);
        }
        if (c.cancel) {
            input->dispatchTouchCancelled(1, c.release);
        } else {
            input->dispatchTouchEnded(1, c.release);
        }
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_TRUE(highlightedWhileDown) << c.what;
        EXPECT_FALSE(button->isHighlighted()) << c.what;
        director->reset();
    }
}

// Two observers have to agree in each row: the button's own listener and a full-screen catcher
// beneath it. The row that hides the holder shows that visibility is judged along the parents and
// not on the button alone.
TEST_F(InputTest, ButtonsTakeNoTouchWhenOffHiddenOrDisabled) {
    struct Case {
        const char* what;
        void (*set)(Button*, Node*);
        bool takes;
    };
    const std::vector<Case> cases = {
        {"plain", [](Button*, Node*) {}, true},
        {"touch off", [](Button* b, Node*) { b->setTouchEnabled(false); }, false},
        {"disabled", [](Button* b, Node*) { b->setEnabled(false); }, false},
        {"hidden", [](Button* b, Node*) { b->setVisible(false); }, false},
        {"parent hidden", [](Button*, Node* p) { p->setVisible(false); }, false},
    };
    for (const auto& c : cases) {
        auto scene = startScene();
        auto holder = Node::create();
        scene->addChild(holder);
        auto button = Button::create("red.png");
        button->setPosition(360, 640);
        holder->addChild(button);
        std::vector<std::string> events;
        Catcher below(scene, "below", -1, true, true, &events);
        bool touched = false;
        button->addTouchEventListener([&](Ref*, TouchEventType) { touched = true; });
        c.set(button.get(), holder.get());
        tap({360, 640});
        EXPECT_EQ(touched, c.takes) << c.what;
        // A button swallows what it takes; what it does not take goes on below.
        EXPECT_EQ(events.empty(), c.takes) << c.what;
        director->reset();
    }
}

// The button spans x 150 to 250 and y 200 to 400. If the rotation were ignored it would span 100
// to 300 by 250 to 350, and the probes at (245, 390), (155, 210) and (260, 300) would give the
// opposite answer.
TEST_F(InputTest, ButtonHitTestFollowsScaledAndRotatedParents) {
    auto scene = startScene();
    auto parent = Node::create();
    parent->setPosition(200, 300);
    parent->setScale(2);
    parent->setRotation(90);
    scene->addChild(parent);
    auto button = Button::create("red.png"); // 100×50, centred on (0, 0) of the parent
    parent->addChild(button);
    // On screen the button is 100 wide (50 × 2, rotated) and 200 tall, centred on (200, 300).
    struct Probe {
        Vec2 at;
        bool hit;
    };
    const std::vector<Probe> probes = {{{200, 300}, true},  {{245, 390}, true},
                                       {{155, 210}, true},  {{260, 300}, false},
                                       {{200, 410}, false}, {{300, 320}, false}};
    for (const auto& p : probes) {
        EXPECT_EQ(button->hitTest(p.at), p.hit) << p.at.x << ", " << p.at.y;
    }
}

// The press zoom belongs to the drawn image and not to the node, so getScale() stays 1 while the
// recorded transform shrinks to 0.9. Around the centre at 360 the left edge moves from 310 to 360
// - 50 × 0.9 = 315.
TEST_F(InputTest, ZoomOnPressShrinksTheImageAroundItsCentre) {
    auto scene = startScene();
    auto button = Button::create("red.png", "green.png");
    button->setPosition(360, 640);
    scene->addChild(button);
    input->dispatchTouchBegan(0, {360, 640});
    frames(1);
    ASSERT_EQ(renderer.texturesDrawn(), std::vector<std::string>{"green.png"});
    // Copied, since draws() returns a temporary and the next frame clears the recorded calls.
    const AffineTransform pressed = renderer.draws()[0].toWorld;
    EXPECT_NEAR(pressed.a, 0.9f, 1e-6);
    EXPECT_NEAR(pressed.apply({50, 25}).x, 360, 1e-3); // the centre stays put
    EXPECT_NEAR(pressed.apply({0, 0}).x, 360 - 45, 1e-3);
    EXPECT_EQ(button->getScale(), 1);
    input->dispatchTouchEnded(0, {360, 640});
    frames(1);
    EXPECT_EQ(renderer.texturesDrawn(), std::vector<std::string>{"red.png"});
    EXPECT_NEAR(renderer.draws()[0].toWorld.a, 1, 1e-6);
}

TEST_F(InputTest, AButtonMayRemoveItsSceneContentFromItsOwnCallback) {
    auto scene = startScene();
    auto layer = Node::create();
    scene->addChild(layer);
    auto button = Button::create("red.png");
    button->setPosition(360, 640);
    layer->addChild(button);
    int ends = 0;
    button->addTouchEventListener([&](Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) {
            ++ends;
            layer->removeAllChildren();
        }
    });
    // Gives up the test's own reference, so the removal in the callback can drop the last owner
    // while the button is still handling the touch. The engine has to survive that.
    button.reset();
    tap({360, 640});
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(layer->getChildrenCount(), 0);
    tap({360, 640});
    EXPECT_EQ(ends, 1);
}

TEST_F(InputTest, KeyReleasesReachListenersOfRunningNodes) {
    auto scene = startScene();
    auto a = Node::create();
    auto b = Node::create();
    scene->addChild(a, 0);
    scene->addChild(b, 1);
    std::vector<std::string> got;
    // `name` and `stop` are captured by value because the helper has returned by the time a key
    // arrives, while `got` lives as long as the test. The log entry is the name and the key's
    // number, such as "b:6".
    auto listen = [&](Node* node, const std::string& name, bool stop) {
        auto listener = EventListenerKeyboard::create();
        listener->onKeyReleased = [&got, name, stop](EventKeyboard::KeyCode key, Event* event) {
            got.push_back(name + ":" + std::to_string(static_cast<int>(key)));
            if (stop) {
                event->stopPropagation();
            }
        };
        input->addEventListenerWithSceneGraphPriority(listener, node);
    };
    listen(a, "a", false);
    listen(b, "b", false);
    EXPECT_EQ(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK), 6);
    input->dispatchKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(got, (std::vector<std::string>{"b:6", "a:6"}));

    got.clear();
    b->removeFromParentAndCleanup(false); // not running: skipped, still registered
    input->dispatchKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(got, (std::vector<std::string>{"a:6"}));
    got.clear();
    // Adding b again is enough for it to be heard; its listener is not registered a second time.
    scene->addChild(b, 1);
    input->dispatchKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(got, (std::vector<std::string>{"b:6", "a:6"}));

    got.clear();
    auto stopper = Node::create();
    scene->addChild(stopper, 5);
    listen(stopper, "s", true);
    input->dispatchKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(got, (std::vector<std::string>{"s:6"}));
}

} // namespace
} // namespace rl::test
