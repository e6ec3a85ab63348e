/*
 * Exercises labels, buttons, colour layers and a scrolling container, from their setters to what
 * the renderer records. Text is measured with a system font, so its size is mostly compared with
 * limits and ratios instead of fixed pixels. Draw results need a scene and a frame, while sizes
 * and positions can be read straight after a setter. The scroll tests share one view with one
 * button in it and derive their numbers from that geometry.
 */
#include "EngineFixture.h"
#include "TestImages.h"

namespace rl::test {
namespace {

using WidgetTest = EngineTest;

// The second string is a little over twice as long, so 1.8 times is a cautious bound. A line limit
// of 1.2 widths holds one word but not two, which makes the label narrow again and about twice as
// tall.
TEST_F(WidgetTest, LabelFollowsItsTextAndLayout) {
    auto label = Label::createWithTTF("Hello", systemFontPath(), 40);
    ASSERT_NE(label->getTexture(), nullptr);
    Size one = label->getContentSize();
    EXPECT_GT(one.width, 40);
    EXPECT_GT(one.height, 30);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));

    label->setString("Hello Hello");
    EXPECT_GT(label->getContentSize().width, one.width * 1.8f);
    label->setMaxLineWidth(one.width * 1.2f); // wraps to two lines
    EXPECT_LT(label->getContentSize().width, one.width * 1.3f);
    EXPECT_GT(label->getContentSize().height, one.height * 1.8f);

    label->setMaxLineWidth(0);
    label->setDimensions(600, 200);
    EXPECT_EQ(label->getContentSize(), Size(600, 200));
}

// A view that enlarges the design gets text rasterised at its pixel size: the texture has
// the pixels, the label keeps its size in design units. A view that shrinks keeps one pixel
// per unit, and a change of view is followed when the label is next drawn.
TEST_F(WidgetTest, LabelTextIsRasterisedAtTheViewsPixelSize) {
    Director* view = Director::getInstance();
    view->setFrameSize(720, 1280);
    // The frame has half the design's width, a scale of 0.5, yet the texture still gets one pixel
    // per design unit.
    view->setDesignResolutionSize(1440, 2560, ResolutionPolicy::FIXED_WIDTH);
    auto scene = startScene();
    auto label = Label::createWithTTF("Riverline", systemFontPath(), 40);
    scene->addChild(label);
    ASSERT_NE(label->getTexture(), nullptr);
    const Size design = label->getContentSize();
    EXPECT_EQ(label->getTexture()->getContentSize(), design);

    view->setFrameSize(2880, 5120); // two pixels per design unit
    frames(1);
    const Size pixels = label->getTexture()->getContentSize();
    EXPECT_NEAR(pixels.width, 2 * design.width, 0.06f * design.width);
    EXPECT_NEAR(pixels.height, 2 * design.height, 0.06f * design.height);
    EXPECT_NEAR(label->getContentSize().width, design.width, 0.03f * design.width);
    EXPECT_NEAR(label->getContentSize().height, design.height, 0.03f * design.height);
    view->setFrameSize(720, 1280);
    frames(1);
    EXPECT_EQ(label->getTexture()->getContentSize(), design);
}

// With the anchor at (0, 0) and no position set, the label's box starts at the world's origin, so
// right alignment puts the text at 400 minus its width and bottom alignment at 0. The shadow is a
// draw of its own, 2 to the right and 2 down, and must come first to lie beneath the text.
TEST_F(WidgetTest, LabelPlacesItsTextByAlignmentAndDrawsTheShadowFirst) {
    auto scene = startScene();
    auto label = Label::createWithTTF("Hi", systemFontPath(), 40, Size(400, 100),
                                      TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    label->setAnchorPoint({0, 0});
    label->setTextColor({10, 20, 30, 255});
    label->enableShadow();
    scene->addChild(label);
    frames(1);
    auto draws = renderer.draws();
    ASSERT_EQ(draws.size(), 2u);
    const auto& shadow = draws[0];
    const auto& text = draws[1];
    float textWidth = label->getTexture()->getContentSize().width;
    EXPECT_NEAR(text.toWorld.tx, 400 - textWidth, 1e-3);
    EXPECT_NEAR(text.toWorld.ty, 0, 1e-3);
    EXPECT_NEAR(shadow.toWorld.tx - text.toWorld.tx, 2, 1e-3);
    EXPECT_NEAR(shadow.toWorld.ty - text.toWorld.ty, -2, 1e-3);
    EXPECT_EQ(shadow.opacity, 128);
    EXPECT_EQ(text.color, (Color3B{10, 20, 30}));

    label->disableShadow();
    frames(1);
    EXPECT_EQ(renderer.draws().size(), 1u);
}

TEST_F(WidgetTest, UnknownFontLeavesAnEmptyLabel) {
    rl::log::Capture capture;
    auto label = Label::createWithTTF("x", "fonts/none.ttf", 20);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_TRUE(capture.contains("fonts/none.ttf"));
}

// The limit works through the title's scale, which becomes 180 divided by the natural width. A
// limit wider than the text brings the scale back to 1 and does not enlarge it.
TEST_F(WidgetTest, ButtonTitleShrinksToItsWidthLimit) {
    auto button = Button::create("big.png");
    button->setTitleFontName(systemFontPath());
    button->setTitleFontSize(60);
    button->setTitleColor({1, 2, 3});
    button->setTitleText("A rather long title");
    Label* title = button->getTitleLabel();
    EXPECT_EQ(button->getTitleText(), "A rather long title");
    EXPECT_EQ(title->getParent(), button.get());
    EXPECT_EQ(button->getChildrenCount(), 0); // the title is part of the button, not a child
    float natural = title->getContentSize().width;
    // Makes sure that the limit of 180 bites; otherwise the scale would stay at 1.
    ASSERT_GT(natural, 180);
    button->setTitleMaxWidth(180);
    EXPECT_NEAR(natural * title->getScale(), 180, 1e-2);
    EXPECT_EQ(title->getPosition(), Vec2(100, 100));
    button->setTitleMaxWidth(natural + 10);
    EXPECT_EQ(title->getScale(), 1);
    EXPECT_EQ(title->getTextColor(), (Color4B{1, 2, 3, 255}));
}

TEST_F(WidgetTest, ButtonShowsItsDisabledImage) {
    auto scene = startScene();
    auto button = Button::create("red.png", "green.png", "blue.png");
    scene->addChild(button);
    EXPECT_EQ(button->getNormalFile(), "red.png");
    button->setEnabled(false);
    frames(1);
    EXPECT_EQ(renderer.texturesDrawn(), std::vector<std::string>{"blue.png"});
}

// Neither layer is given a size; both take the 720×1280 view. The gradient's first colour is the
// one at the top.
TEST_F(WidgetTest, LayersFillTheVisibleArea) {
    auto scene = startScene();
    scene->addChild(LayerColor::create({1, 2, 3, 63}));
    scene->addChild(LayerGradient::create({255, 0, 0, 255}, {0, 0, 255, 255}));
    frames(1);
    auto draws = renderer.draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].size, Size(720, 1280));
    EXPECT_EQ(draws[0].top, (Color4B{1, 2, 3, 63}));
    EXPECT_EQ(draws[1].top, (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(draws[1].bottom, (Color4B{0, 0, 255, 255}));
}

// The view shows 500 units of content that is 1500 tall, so the container's y runs from 500 - 1500
// = -1000 at the top to 0 at the bottom.
class ScrollViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = startScene();
        view = ScrollView::create();
        view->setContentSize({400, 500});
        view->setInnerContainerSize({400, 1500});
        view->setPosition(100, 100);
        scene->addChild(view);
        button = Button::create("red.png");
        button->setPosition(200, 1300); // near the content's top: at y 400 on screen at first
        view->addChild(button);
        button->addTouchEventListener([this](Ref*, TouchEventType t) { events.push_back(t); });
    }
    // Moves in even steps, the last of them at `to`, and releases there; a drag by 100 moves at
    // 20, 40, 60, 80 and 100. No frame runs, so no engine time passes during the gesture.
    void drag(Vec2 from, Vec2 to, int steps = 5) {
        input->dispatchTouchBegan(3, from);
        for (int i = 1; i <= steps; ++i) {
            input->dispatchTouchMoved(3, from + (to - from) * (float(i) / steps));
        }
        input->dispatchTouchEnded(3, to);
    }
    Ptr<Scene> scene;
    Ptr<ScrollView> view;
    Ptr<Button> button;
    std::vector<TouchEventType> events;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndClipsToItsView) {
    EXPECT_EQ(view->getContainerY(), -1000);
    // addChild() on the view hands the node to the inner container, which is the part that
    // scrolls.
    EXPECT_EQ(button->getParent(), view->getInnerContainer());
    frames(1);
    // The Director's clip, the view's, the button, then both clips end.
    const auto& calls = renderer.calls;
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[1].kind, RecordingRenderer::Call::PUSH_CLIP);
    EXPECT_EQ(calls[1].clip.origin, Vec2(100, 100));
    EXPECT_EQ(calls[1].clip.size, Size(400, 500));
    EXPECT_EQ(calls[2].kind, RecordingRenderer::Call::TEXTURE);
    EXPECT_EQ(calls[3].kind, RecordingRenderer::Call::POP_CLIP);
    // A button scrolled out of the view takes no touch there.
    view->jumpToBottom();
    // Asks at the button's own centre, so its shape cannot be the reason for a refusal. With the
    // container at 0 that point is at y 100 + 1300 = 1400, above the view's top edge at 600.
    EXPECT_FALSE(button->hitTest(button->convertToWorldSpace({50, 25})));
}

TEST_F(ScrollViewTest, DraggingOverAButtonScrollsAndCancelsIt) {
    Vec2 onButton = button->convertToWorldSpace({50, 25});
    // Dragging up by 100 takes the content from -1000 to -900; the whole distance counts,
    // including the part before the drag was taken for scrolling.
    drag(onButton, onButton + Vec2(0, 100));
    EXPECT_NEAR(view->getContainerY(), -900, 1e-3);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), TouchEventType::BEGAN);
    EXPECT_EQ(events.back(), TouchEventType::CANCELED);

    events.clear();
    // Worked out again, since the button has moved with the content.
    Vec2 moved = button->convertToWorldSpace({50, 25});
    drag(moved, moved + Vec2(0, 5)); // a small wobble stays a tap
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), TouchEventType::ENDED);
    EXPECT_NEAR(view->getContainerY(), -900, 1e-3);
}

TEST_F(ScrollViewTest, BouncesBackAfterBeingPulledPastAnEnd) {
    drag({300, 300}, {300, 100}); // pull down at the top: 200 down, half of it shows
    EXPECT_NEAR(view->getContainerY(), -1100, 1e-3);
    frames(1, ScrollView::kBounceSeconds / 2);
    EXPECT_GT(view->getContainerY(), -1100);
    EXPECT_LT(view->getContainerY(), -1000);
    // The second half completes the bounce, and the exact comparison requires it to end on the
    // limit itself.
    frames(1, ScrollView::kBounceSeconds / 2);
    EXPECT_EQ(view->getContainerY(), -1000);

    view->setBounceEnabled(false);
    drag({300, 300}, {300, 100});
    EXPECT_EQ(view->getContainerY(), -1000);
    view->scrollToTop(0.5f);
    // Takes effect at once, without a frame, although a half-second scroll has just been started.
    view->jumpToBottom();
    EXPECT_EQ(view->getContainerY(), 0);
}

// A notch is worth 200 units. Quick turns add to where the view is heading, not to where it is: -1
// and -1.5 give -1000 + 500 = -500. The result is held between -1000 and 0, so six notches, worth
// 1200, stop at 0.
TEST_F(ScrollViewTest, TheWheelScrollsWithinItsLimits) {
    struct Case {
        const char* what;
        std::vector<float> turns; // notches, one wheel event each, at once
        Vec2 at;
        bool touchEnabled;
        float containerY;
    };
    const Vec2 inside{300, 300};
    const std::vector<Case> cases = {
        {"one notch towards the user shows what is below", {-1}, inside, true, -800},
        {"quick turns add up", {-1, -1.5f}, inside, true, -500},
        {"stops at the bottom", {-3, -3}, inside, true, 0},
        {"at the top, away from the user: nothing", {1}, inside, true, -1000},
        {"there and back", {-2, 1}, inside, true, -800},
        {"outside the view: nothing", {-1}, {50, 50}, true, -1000},
        {"touch off: nothing", {-1}, inside, false, -1000},
    };
    for (const Case& c : cases) {
        view->jumpToTop();
        view->setTouchEnabled(c.touchEnabled);
        for (float notches : c.turns) {
            input->dispatchMouseScroll(c.at, notches);
        }
        // The wheel makes the view glide, so time has to pass before the position is read.
        frames(2, ScrollView::kWheelGlideSeconds);
        EXPECT_NEAR(view->getContainerY(), c.containerY, 1e-3) << c.what;
    }
    view->setTouchEnabled(true);
}

} // namespace
} // namespace rl::test
