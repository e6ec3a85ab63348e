/*
 * Tests the lookups that find a node in a running scene by its text, image, name or tag. Each test
 * builds a small tree under the scene that SetUp starts in a headless app, then compares the
 * returned pointer with the expected node. The text and image queries give the topmost node that
 * is shown, while the lookup by name also finds a hidden one.
 */
#include "engine/SceneQuery.h"
#include "HeadlessApp.h"
#include "SampleAssets.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace rl {
namespace {

class SceneQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto s = Scene::create();
        scene = s.get();
        app.runScene(s);
    }
    // The raw pointer stays usable after the local reference is gone because the parent holds the
    // label.
    Label* label(Node* parent, const std::string& text, Vec2 at, int z = 0) {
        auto l = Label::createWithTTF(text, "fonts/arial.ttf", 40);
        l->setPosition(at);
        parent->addChild(l, z);
        return l.get();
    }

    test::SampleAssets assets;
    // Declared after assets, whose path it takes, so it is built later and destroyed first.
    test::HeadlessApp app{{assets.root.path()}};
    Scene* scene = nullptr;
};

TEST_F(SceneQueryTest, TopmostShownMatchWins) {
    Label* low = label(scene, "OK", {100, 100}, 1);
    Label* tieFirst = label(scene, "OK", {200, 100}, 5);
    Label* tieLast = label(scene, "OK", {300, 100}, 5); // same z, added later: on top
    label(scene, "OK", {400, 100}, -3);
    EXPECT_EQ(scene_query::topmostWithText(scene, "OK"), tieLast);

    tieLast->setVisible(false);
    EXPECT_EQ(scene_query::topmostWithText(scene, "OK"), tieFirst);
    tieFirst->setOpacity(0);
    EXPECT_EQ(scene_query::topmostWithText(scene, "OK"), low);

    // A hidden ancestor hides its subtree.
    auto group = Node::create();
    scene->addChild(group, 9);
    // The label's own z is 0, but its parent's 9 lifts the whole subtree above low at z 1.
    Label* grouped = label(group, "OK", {500, 500});
    EXPECT_EQ(scene_query::topmostWithText(scene, "OK"), grouped);
    group->setVisible(false);
    EXPECT_EQ(scene_query::topmostWithText(scene, "OK"), low);
    EXPECT_EQ(scene_query::topmostWithText(scene, "Nothing"), nullptr);
}

TEST_F(SceneQueryTest, ButtonsMatchByTitleAndImage) {
    auto b = Button::create("ok_btn.png");
    b->setTitleText("PLAY");
    b->setTitleFontName("fonts/arial.ttf");
    b->setPosition(700, 1200);
    scene->addChild(b, 0, "play");
    auto sprite = Sprite::create("ok_btn.png");
    sprite->setPosition(100, 100);
    scene->addChild(sprite, -1);

    EXPECT_EQ(scene_query::topmostWithText(scene, "PLAY"), b.get());
    EXPECT_EQ(scene_query::topmostWithImage(scene, "ok_btn.png"), b.get());
    b->setVisible(false);
    EXPECT_EQ(scene_query::topmostWithImage(scene, "ok_btn.png"), sprite.get());
    EXPECT_EQ(scene_query::findByName(scene, "play"), b.get());
    // The centre is computed for the hidden button too, and equals the position it was given.
    Vec2 c = scene_query::worldCenter(b.get());
    EXPECT_FLOAT_EQ(c.x, 700);
    EXPECT_FLOAT_EQ(c.y, 1200);
}

TEST_F(SceneQueryTest, ScrolledOutOfViewIsNotShown) {
    auto view = ScrollView::create();
    view->setContentSize({400, 400});
    view->setInnerContainerSize({400, 2000});
    view->setPosition(100, 100);
    scene->addChild(view);
    // The container is 2000 high and the view 400: at the top, y 1600 to 2000 is in view and 1900
    // shows; at the bottom, only 0 to 400 is.
    Label* inside = label(view->getInnerContainer(), "row", {200, 1900});
    view->jumpToTop();
    EXPECT_EQ(scene_query::topmostWithText(scene, "row"), inside);
    view->jumpToBottom();
    EXPECT_EQ(scene_query::topmostWithText(scene, "row"), nullptr);
}

TEST_F(SceneQueryTest, FindByTagAndNameSearchTheWholeTree) {
    auto outer = Node::create();
    auto inner = Node::create();
    inner->setTag(42);
    inner->setName("deep");
    outer->addChild(inner);
    scene->addChild(outer);
    EXPECT_EQ(app.findByTag(42), inner.get());
    EXPECT_EQ(app.findByName("deep"), inner.get());
    EXPECT_EQ(app.findByTag(7), nullptr);
}

} // namespace
} // namespace rl
