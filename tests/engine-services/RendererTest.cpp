#include "TempDir.h"
#include "TestImages.h"
#include "engine/FileUtils.h"
#include "engine/SdlRenderer.h"
#include "engine/TextureCache.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

namespace rl {
namespace {

// Design space equals pixel space here except for the flip: design y grows upwards.
AffineTransform flipFor(int height) {
    return {1, 0, 0, -1, 0, float(height)};
}

AffineTransform translate(float x, float y) {
    return {1, 0, 0, 1, x, y};
}

void expectColor(Color4B actual, Color4B expected, int tolerance = 2) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_ = SdlRenderer::createOffscreen(200, 100);
        ASSERT_TRUE(renderer_);
        renderer_->setViewTransform(flipFor(100));
        renderer_->beginFrame({10, 20, 30, 255});
    }
    Color4B at(int x, int y) { return renderer_->readPixel(x, y); }
    Ptr<Texture> loadImage(const std::string& name) {
        return Texture::createWithSurface(IMG_Load(dir_.file(name).c_str()), name);
    }

    std::unique_ptr<SdlRenderer> renderer_;
    test::TempDir dir_;
};

TEST_F(RendererTest, DefaultOffscreenTargetIsPortrait720x1280) {
    auto target = SdlRenderer::createOffscreen();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->getOutputWidth(), 720);
    EXPECT_EQ(target->getOutputHeight(), 1280);
    EXPECT_TRUE(target->isOffscreen());
}

TEST_F(RendererTest, RectsFillAndBlendWithOpacity) {
    renderer_->drawRect(translate(10, 10), {50, 30}, {255, 0, 0, 255}, {255, 0, 0, 255}, 255);
    renderer_->drawRect(translate(100, 10), {50, 30}, {255, 255, 255, 255}, {255, 255, 255, 255},
                        128);
    renderer_->endFrame();
    expectColor(at(0, 0), {10, 20, 30, 255});
    expectColor(at(30, 100 - 20), {255, 0, 0, 255}); // design y 20 is pixel row 80
    expectColor(at(30, 100 - 45), {10, 20, 30, 255});
    expectColor(at(120, 80), {133, 138, 143, 255}, 3); // half white over the clear colour
}

TEST_F(RendererTest, GradientRunsFromTopToBottom) {
    renderer_->drawRect(translate(0, 0), {200, 100}, {255, 0, 0, 255}, {0, 0, 255, 255}, 255);
    renderer_->endFrame();
    Color4B top = at(100, 1), bottom = at(100, 98), middle = at(100, 50);
    EXPECT_GT(top.r, 240);
    EXPECT_LT(top.b, 15);
    EXPECT_GT(bottom.b, 240);
    EXPECT_LT(bottom.r, 15);
    EXPECT_NEAR(middle.r, 128, 10);
}

TEST_F(RendererTest, TexturesKeepOrientationUnderScaleAndRotation) {
    ASSERT_TRUE(
        test::writeQuarteredPng(dir_.file("q.png"), 20, 20, {0, 255, 0, 255}, {255, 0, 0, 255}));
    auto texture = loadImage("q.png");
    ASSERT_TRUE(texture);
    // Scaled ×2 at (10, 10): the red quarter is the image's top-left, so the quad's
    // top-left, which is pixel area x 10–30, rows 50–70.
    AffineTransform scaled{2, 0, 0, 2, 10, 10};
    renderer_->drawTexture(*texture, scaled, {20, 20}, Color3B::WHITE, 255);
    // Rotated 90° clockwise about its origin at (150, 50): the top-left quarter ends top-right.
    AffineTransform rotated{0, -1, 1, 0, 150, 50};
    renderer_->drawTexture(*texture, rotated, {20, 20}, Color3B::WHITE, 255);
    renderer_->endFrame();

    expectColor(at(15, 55), {255, 0, 0, 255});
    expectColor(at(45, 85), {0, 255, 0, 255});
    expectColor(at(165, 55), {255, 0, 0, 255});
    expectColor(at(155, 65), {0, 255, 0, 255});
    expectColor(at(165, 75), {10, 20, 30, 255}); // below the rotated quad
}

TEST_F(RendererTest, ScaledImagesLookTheSameOnEveryFrame) {
    // The first frame scales on the fly; later ones copy a pre-scaled image.
    ASSERT_TRUE(
        test::writeQuarteredPng(dir_.file("q.png"), 40, 40, {0, 255, 0, 255}, {255, 0, 0, 255}));
    auto texture = loadImage("q.png");
    for (int frame = 0; frame < 3; ++frame) {
        renderer_->beginFrame({10, 20, 30, 255});
        renderer_->drawTexture(*texture, {1.5f, 0, 0, 1.5f, 20, 10}, {40, 40}, {255, 255, 0}, 255);
        renderer_->drawTexture(*texture, {0.5f, 0, 0, 0.5f, 120, 10}, {40, 40}, Color3B::WHITE,
                               128);
        renderer_->endFrame();
        expectColor(at(30, 40), {255, 0, 0, 255}); // tinted yellow: red stays red
        expectColor(at(70, 80), {0, 255, 0, 255});
        expectColor(at(85, 85), {10, 20, 30, 255});
        expectColor(at(125, 75), {133, 10, 15, 255}, 4);
        expectColor(at(135, 85), {5, 138, 15, 255}, 4);
    }
}

TEST_F(RendererTest, TintAndOpacityModulateTheImage) {
    ASSERT_TRUE(test::writeSolidPng(dir_.file("w.png"), 8, 8, {255, 255, 255, 255}));
    auto texture = loadImage("w.png");
    renderer_->drawTexture(*texture, translate(0, 0), {50, 50}, {255, 0, 0}, 255);
    renderer_->drawTexture(*texture, translate(100, 0), {50, 50}, {0, 0, 0}, 128);
    renderer_->endFrame();
    expectColor(at(25, 75), {255, 0, 0, 255});
    expectColor(at(125, 75), {5, 10, 15, 255}, 3);
}

TEST_F(RendererTest, ClipsNestByIntersection) {
    renderer_->pushClip(Rect(0, 0, 100, 100));
    renderer_->pushClip(Rect(50, 0, 100, 50)); // effective: x 50–100, design y 0–50
    renderer_->drawRect(translate(0, 0), {200, 100}, {255, 255, 255, 255}, {255, 255, 255, 255},
                        255);
    renderer_->popClip();
    renderer_->pushClip(Rect(180, 0, 0, 0)); // empty: draws nothing
    renderer_->drawRect(translate(150, 0), {50, 100}, {0, 255, 0, 255}, {0, 255, 0, 255}, 255);
    renderer_->popClip();
    renderer_->popClip();
    renderer_->endFrame();
    expectColor(at(75, 75), {255, 255, 255, 255});
    expectColor(at(25, 75), {10, 20, 30, 255});
    expectColor(at(75, 25), {10, 20, 30, 255});
    expectColor(at(125, 75), {10, 20, 30, 255});
    expectColor(at(190, 50), {10, 20, 30, 255});
}

TEST_F(RendererTest, ScreenshotIsThePngOfTheFrame) {
    renderer_->drawRect(translate(0, 50), {100, 50}, {200, 100, 50, 255}, {200, 100, 50, 255}, 255);
    renderer_->endFrame();
    std::string path = dir_.file("shot.png");
    ASSERT_TRUE(renderer_->saveScreenshot(path));
    auto shot = Texture::createWithSurface(IMG_Load(path.c_str()), "shot");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->getWidth(), 200);
    EXPECT_EQ(shot->getHeight(), 100);
    expectColor(shot->getPixel(10, 10), {200, 100, 50, 255});
    expectColor(shot->getPixel(150, 90), {10, 20, 30, 255});
    EXPECT_FALSE(renderer_->saveScreenshot(dir_.file("no/such/folder/shot.png")));
}

TEST_F(RendererTest, UploadsAreDroppedOnceNothingElseHoldsTheTexture) {
    ASSERT_TRUE(test::writeSolidPng(dir_.file("w.png"), 4, 4, {255, 255, 255, 255}));
    auto texture = loadImage("w.png");
    renderer_->drawTexture(*texture, translate(0, 0), {4, 4}, Color3B::WHITE, 255);
    renderer_->endFrame();
    EXPECT_EQ(renderer_->uploadedTextureCount(), 1);
    EXPECT_EQ(texture->getBackendOwner(), renderer_.get());

    // A second renderer draws the same texture, then goes away first.
    {
        auto other = SdlRenderer::createOffscreen(8, 8);
        other->beginFrame(Color4B::BLACK);
        other->drawTexture(*texture, translate(0, 0), {4, 4}, Color3B::WHITE, 255);
        other->endFrame();
        EXPECT_EQ(texture->getBackendOwner(), other.get());
    }
    EXPECT_EQ(texture->getBackendTexture(), nullptr);

    texture.reset();
    renderer_->beginFrame(Color4B::BLACK);
    renderer_->endFrame();
    EXPECT_EQ(renderer_->uploadedTextureCount(), 0);
}

// A software target keeps a full copy of every image it uploads, so it makes none it does
// not draw from: an image first shown at another size gets only its pre-scaled copy, a
// full-size upload goes once the pre-scaled copy is drawn instead, and every copy of an
// image not drawn for 120 frames goes. The picture stays the same, and a dropped copy
// comes back when the image is drawn again.
TEST_F(RendererTest, SoftwareTargetDropsCopiesItDoesNotDrawFrom) {
    ASSERT_TRUE(test::writeSolidPng(dir_.file("g.png"), 8, 8, {0, 200, 0, 255}));
    auto texture = loadImage("g.png"); // held here, as the texture cache would hold it
    auto frame = [&](bool draw, AffineTransform where) {
        renderer_->beginFrame({10, 20, 30, 255});
        if (draw) {
            renderer_->drawTexture(*texture, where, {8, 8}, Color3B::WHITE, 255);
        }
        renderer_->endFrame();
    };
    // Drawn at twice its size from the first frame on: only a pre-scaled copy is made.
    AffineTransform doubled{2, 0, 0, 2, 20, 20};
    frame(true, doubled);
    EXPECT_EQ(texture->getBackendTexture(), nullptr);
    expectColor(at(27, 100 - 27), {0, 200, 0, 255});
    for (int i = 0; i < 5; ++i) {
        frame(true, doubled);
    }
    EXPECT_EQ(texture->getBackendTexture(), nullptr);
    EXPECT_EQ(renderer_->uploadedTextureCount(), 1);
    expectColor(at(27, 100 - 27), {0, 200, 0, 255});

    // A new size (an animation) draws from a full-size upload at once.
    frame(true, {3, 0, 0, 3, 100, 20});
    expectColor(at(111, 100 - 31), {0, 200, 0, 255});

    // Drawn 1:1 again, it is uploaded again.
    frame(true, translate(60, 20));
    EXPECT_NE(texture->getBackendTexture(), nullptr);
    expectColor(at(63, 100 - 23), {0, 200, 0, 255});

    // Not drawn for 120 frames: nothing of it is kept, though the texture lives on.
    for (int i = 0; i < 121; ++i) {
        frame(false, {});
    }
    EXPECT_EQ(texture->getBackendTexture(), nullptr);
    EXPECT_EQ(renderer_->uploadedTextureCount(), 0);
    frame(true, translate(60, 20));
    expectColor(at(63, 100 - 23), {0, 200, 0, 255});
    EXPECT_EQ(renderer_->uploadedTextureCount(), 1);
}

} // namespace
} // namespace rl
