/*
 * Pins down the rules of the node tree: order of children, mapping between coordinate spaces,
 * inherited opacity, ownership, and the calls a node gets on entering or leaving a running scene.
 * Structure and geometry are tested on loose nodes, as they need neither a scene nor a frame.
 * Where drawing or actions matter, the nodes go under startScene() and frames() moves time on
 * before the result is read.
 */
#include "EngineFixture.h"

#include <cmath>

namespace rl::test {
namespace {

using NodeTest = EngineTest;

// No frame runs before this is called, so the order must already be right when getChildren()
// returns.
std::vector<std::string> childNames(const Node* parent) {
    std::vector<std::string> names;
    for (const auto& child : parent->getChildren()) {
        names.push_back(child->getName());
    }
    return names;
}

// Children sort by z, then by arrival: in the mixed row b and d (z 0) come before a and c (z 1).
// Setting a z counts as a new arrival even if the value is unchanged, so a, set to 1 again, moves
// behind c.
TEST_F(NodeTest, ChildrenDrawInZOrderWithArrivalBreakingTies) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> adds; // name, z, in order of adding
        std::pair<std::string, int> rez;               // then this child takes this z
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"ties keep arrival", {{"a", 0}, {"b", 0}, {"c", 0}}, {"", 0}, {"a", "b", "c"}},
        {"lower z first", {{"a", 2}, {"b", -1}, {"c", 1}}, {"", 0}, {"b", "c", "a"}},
        {"mixed", {{"a", 1}, {"b", 0}, {"c", 1}, {"d", 0}}, {"", 0}, {"b", "d", "a", "c"}},
        {"re-z counts as arrival", {{"a", 1}, {"b", 1}, {"c", 1}}, {"a", 1}, {"b", "c", "a"}},
        {"re-z lower", {{"a", 1}, {"b", 1}, {"c", 1}}, {"c", 0}, {"c", "a", "b"}},
    };
    for (const auto& c : cases) {
        auto parent = Node::create();
        for (const auto& [name, z] : c.adds) {
            auto child = Node::create();
            parent->addChild(child, z, name);
        }
        // An empty name marks a row without this step.
        if (!c.rez.first.empty()) {
            parent->getChildByName(c.rez.first)->setLocalZOrder(c.rez.second);
        }
        EXPECT_EQ(childNames(parent), c.expected) << c.what;
    }
}

// A child with negative z is drawn just before its own parent, not before the rest of the scene:
// blue, at z -1 under green, still comes after red at z 0. Hiding green takes blue with it.
TEST_F(NodeTest, DrawOrderFollowsTreeAndZOrder) {
    auto scene = startScene();
    auto back = Sprite::create("red.png");
    auto front = Sprite::create("green.png");
    auto behindParent = Sprite::create("blue.png");
    auto tie = Sprite::create("big.png");
    scene->addChild(front, 1);
    scene->addChild(back, 0);
    front->addChild(behindParent, -1);
    scene->addChild(tie, 1); // same z as front, added later: drawn after it
    frames(1);
    EXPECT_EQ(renderer.texturesDrawn(),
              (std::vector<std::string>{"red.png", "blue.png", "green.png", "big.png"}));

    front->setVisible(false);
    frames(1);
    EXPECT_EQ(renderer.texturesDrawn(), (std::vector<std::string>{"red.png", "big.png"}));
}

// Positive angles turn clockwise with y pointing up, so 90 degrees takes (x, y) to (y, -x). In the
// last row the corner (0, 0) lies (-10, -5) from the child's anchor, doubled (-20, -10), and so at
// (30, 40) in the parent. The half turn makes that (-30, -40), and the parent's position (100,
// 200) brings it to (70, 160).
TEST_F(NodeTest, TransformsUnderScaledAndRotatedParents) {
    // A parent at (100, 200) with content 200×100, and a child with content 20×10 at
    // (50, 50) in it, anchored at its centre. Check where child-local points land in the
    // world and that converting back gives them again.
    struct Case {
        const char* what;
        Vec2 parentAnchor;
        float parentScaleX, parentScaleY, parentRotation;
        float childScale, childRotation;
        // In the child's own space, counted from the corner of its content and not from its
        // anchor. (10, 5) is the centre of the 20×10 content and stays put when the child turns.
        Vec2 local;
        Vec2 world;
    };
    const std::vector<Case> cases = {
        {"plain", {0, 0}, 1, 1, 0, 1, 0, {10, 5}, {150, 250}},
        {"parent anchored at its centre", {0.5f, 0.5f}, 1, 1, 0, 1, 0, {10, 5}, {50, 200}},
        {"parent scaled", {0, 0}, 2, 3, 0, 1, 0, {10, 5}, {200, 350}},
        {"parent rotated 90 clockwise", {0, 0}, 1, 1, 90, 1, 0, {10, 5}, {150, 150}},
        {"child rotated 90 clockwise", {0, 0}, 1, 1, 0, 1, 90, {20, 5}, {150, 240}},
        {"child scaled and parent rotated 180", {0, 0}, 1, 1, 180, 2, 0, {0, 0}, {70, 160}},
    };
    for (const auto& c : cases) {
        auto parent = Node::create();
        parent->setContentSize({200, 100});
        parent->setAnchorPoint(c.parentAnchor);
        parent->setPosition(100, 200);
        parent->setScaleX(c.parentScaleX);
        parent->setScaleY(c.parentScaleY);
        parent->setRotation(c.parentRotation);
        auto child = Node::create();
        child->setContentSize({20, 10});
        child->setAnchorPoint({0.5f, 0.5f});
        child->setPosition(50, 50);
        child->setScale(c.childScale);
        child->setRotation(c.childRotation);
        parent->addChild(child);

        Vec2 world = child->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.world.x, 1e-3) << c.what;
        EXPECT_NEAR(world.y, c.world.y, 1e-3) << c.what;
        Vec2 back = child->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.what;
        EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.what;
    }
}

// The box stays axis-aligned and follows the node's anchor, scale and rotation. It starts at 200 -
// 50 = 150 and 300 - 25 = 275; doubled and turned by 90, the 100×50 content becomes 100 wide and
// 200 tall around the same centre.
TEST_F(NodeTest, BoundingBoxIsInParentSpace) {
    auto node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 300);
    Rect box = node->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 150);
    EXPECT_FLOAT_EQ(box.getMinY(), 275);
    node->setScale(2);
    node->setRotation(90);
    box = node->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 150, 1e-3);
    EXPECT_NEAR(box.getMaxX(), 250, 1e-3);
    EXPECT_NEAR(box.getMinY(), 200, 1e-3);
    EXPECT_NEAR(box.getMaxY(), 400, 1e-3);
}

// Opacities multiply as fractions of 255: 128 × 128 / 255 is about 64.25, shown as 64. The switch
// sits on the parent and governs what it hands down, so with it off the child is drawn at its own
// 128.
TEST_F(NodeTest, OpacityCascadesUnlessTurnedOff) {
    auto scene = startScene();
    auto parent = Sprite::create("red.png");
    auto child = Sprite::create("green.png");
    scene->addChild(parent);
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    frames(1);
    ASSERT_EQ(renderer.draws().size(), 2u);
    EXPECT_EQ(renderer.draws()[0].opacity, 128);
    EXPECT_EQ(renderer.draws()[1].opacity, 64);

    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    frames(1);
    EXPECT_EQ(renderer.draws()[1].opacity, 128);
}

// Removal without cleanup suspends a node's actions, and removal with cleanup ends them;
// removeChildByName() without a flag cleans up. The local Ptrs keep both nodes alive after removal
// so that they can be inspected.
TEST_F(NodeTest, ChildLookupAndRemovalWithAndWithoutCleanup) {
    auto scene = startScene();
    auto holder = Node::create();
    scene->addChild(holder);
    auto kept = Node::create();
    auto dropped = Node::create();
    holder->addChild(kept, 0, 7);
    holder->addChild(dropped, 0, "drop");
    EXPECT_EQ(holder->getChildByTag(7), kept.get());
    EXPECT_EQ(holder->getChildByName("drop"), dropped.get());
    EXPECT_EQ(holder->getChildByTag(99), nullptr);

    kept->runAction(MoveBy::create(1, {100, 0}));
    dropped->runAction(MoveBy::create(1, {100, 0}));
    kept->removeFromParentAndCleanup(false);
    holder->removeChildByName("drop");
    EXPECT_EQ(holder->getChildrenCount(), 0);
    EXPECT_FALSE(kept->isRunning());
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1);
    EXPECT_EQ(dropped->getNumberOfRunningActions(), 0);

    frames(30); // a detached node does not move
    EXPECT_FLOAT_EQ(kept->getPositionX(), 0);
    // The suspended action goes on from where it stood: 60 frames of 1/60 s are its full second,
    // ending at x 100.
    holder->addChild(kept);
    frames(60);
    EXPECT_FLOAT_EQ(kept->getPositionX(), 100);
    EXPECT_FLOAT_EQ(dropped->getPositionX(), 0);
}

TEST_F(NodeTest, ParentHoldsOneReferencePerChild) {
    auto parent = Node::create();
    auto child = Node::create();
    EXPECT_EQ(child->getReferenceCount(), 1);
    parent->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 2);
    parent->removeChild(child);
    EXPECT_EQ(child->getReferenceCount(), 1);
    EXPECT_EQ(child->getParent(), nullptr);
}

// Probe logs after calling the base method, which is what passes the call on to the children, so c
// appears before p. The whole subtree enters before any of it becomes active.
TEST_F(NodeTest, LifecycleReachesTheWholeSubtreeInOrder) {
    std::vector<std::string> events;
    struct Probe : Node {
        // Used without a null check, so it has to be set before the node enters a scene.
        std::vector<std::string>* log = nullptr;
        void onEnter() override {
            Node::onEnter();
            log->push_back(getName() + " enter");
        }
        void onEnterTransitionDidFinish() override {
            Node::onEnterTransitionDidFinish();
            log->push_back(getName() + " active");
        }
        void onExit() override {
            Node::onExit();
            log->push_back(getName() + " exit");
        }
    };
    auto parent = makeRef<Probe>();
    auto child = makeRef<Probe>();
    parent->log = child->log = &events;
    parent->setName("p");
    child->setName("c");
    parent->addChild(child);
    auto scene = startScene();
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    scene->removeChild(parent);
    EXPECT_EQ(events, (std::vector<std::string>{"c enter", "p enter", "c active", "p active",
                                                "c exit", "p exit"}));
}

// The second addChild() leaves the tree as it was and logs the refusal, so changing parents takes
// a removal first.
TEST_F(NodeTest, AddingANodeThatHasAParentIsRefused) {
    rl::log::Capture capture;
    auto a = Node::create();
    auto b = Node::create();
    auto child = Node::create();
    a->addChild(child);
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a.get());
    EXPECT_EQ(b->getChildrenCount(), 0);
    EXPECT_TRUE(capture.contains("already has a parent"));
}

// A missing file still yields a usable sprite, with no texture and size 0×0, that keeps the name
// it was asked for. Given a working image later, it takes that image's size.
TEST_F(NodeTest, MissingImageGivesEmptySpriteAndLogLine) {
    rl::log::Capture capture;
    auto sprite = Sprite::create("nowhere.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_EQ(sprite->getFileName(), "nowhere.png");
    EXPECT_TRUE(capture.contains("nowhere.png"));
    sprite->setSpriteFrame("big.png");
    EXPECT_EQ(sprite->getContentSize(), Size(200, 200));
}

} // namespace
} // namespace rl::test
