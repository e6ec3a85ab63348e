/*
 * Shows the sample scene in a headless app and checks both what is drawn and how it answers
 * touches. The fixture makes the assets, starts the app on them and runs the scene; the tests then
 * find nodes by name, text or image, read pixels and send taps.
 */
#include "app/SampleScene.h"
#include "HeadlessApp.h"
#include "SampleAssets.h"
#include "engine/Label.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

namespace rl::app {
namespace {

// Two steps either way leave room for rounding when colours are blended and scaled. Alpha is not
// compared.
void expectNear(Color4B actual, Color4B expected) {
    EXPECT_NEAR(actual.r, expected.r, 2);
    EXPECT_NEAR(actual.g, expected.g, 2);
    EXPECT_NEAR(actual.b, expected.b, 2);
}

class SampleSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = SampleScene::create();
        sample = scene.get();
        app.runScene(scene);
    }
    // Must stay above app: members are built in order, and app takes the path of this folder.
    test::SampleAssets assets;
    test::HeadlessApp app{{assets.root.path()}};
    SampleScene* sample = nullptr;
};

TEST_F(SampleSceneTest, ScreenshotShowsBackgroundButtonAndTitle) {
    std::string path = app.dataDir() + "/sample.png";
    ASSERT_TRUE(app.screenshot(path));
    auto shot = Texture::createWithSurface(IMG_Load(path.c_str()), "shot");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->getWidth(), 720);
    EXPECT_EQ(shot->getHeight(), 1280);
    // Corners: background. The 1440×2560 design is drawn at half size.
    expectNear(shot->getPixel(5, 5), SampleScene::kBackground);
    expectNear(shot->getPixel(714, 1274), SampleScene::kBackground);
    // The button (600×200 design) centred at 40 % of the height: left of its title.
    Node* button = app.findByName("button");
    ASSERT_NE(button, nullptr);
    // The button reaches 300 units from its centre, so 260 is inside its left edge and 320 is 20
    // units past it.
    expectNear(app.pixelAtDesign(button->getPosition() + Vec2(-260, 0)),
               test::SampleAssets::kButtonColor);
    expectNear(app.pixelAtDesign(button->getPosition() + Vec2(-320, 0)), SampleScene::kBackground);
    // Some of the title's white text on the button.
    bool titleInk = false;
    // Where the letters fall depends on the font, so a line across the middle is searched for one
    // bright pixel.
    for (float x = -140; x <= 140 && !titleInk; x += 2) {
        titleInk = app.pixelAtDesign(button->getPosition() + Vec2(x, 0)).r > 200;
    }
    EXPECT_TRUE(titleInk);
}

TEST_F(SampleSceneTest, TappingTheButtonChangesTheLabel) {
    auto* title = app.findByName<Label>("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Riverline");
    app.tap(app.findByText("Press me"));
    app.frames(1);
    EXPECT_EQ(sample->getPressCount(), 1);
    EXPECT_EQ(title->getString(), "Pressed");
    EXPECT_EQ(app.findByText("Pressed"), title);
    EXPECT_EQ(app.findByImage(SampleScene::kButtonImage), app.findByName("button"));
    EXPECT_TRUE(app.logs().contains("sample button pressed 1"));

    // A touch that ends off the button cancels it: nothing happens.
    Vec2 centre = app.findByName("button")->getPosition();
    app.touchDown(centre);
    // The button is only 100 units high from its centre, so 600 is well outside.
    app.touchUp(centre + Vec2(0, 600));
    EXPECT_EQ(sample->getPressCount(), 1);
}

} // namespace
} // namespace rl::app
