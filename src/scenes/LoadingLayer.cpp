/*
 * Draws the loading screen and feeds a list of images to the texture cache on two chains.
 * loadImages() starts them, completions come back through imageLoadedConcurrently(), and evenDone
 * and oddDone decide which completion calls onAllImagesLoaded(). A subclass has to run init()
 * before loadLayer(), which uses visibleSize, and fill imageNames before loadImages().
 */
#include "scenes/LoadingLayer.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "log/Log.h"
#include "scenes/HardKeyLayer.h"

bool LoadingLayer::init() {
    if (!initWithColor(kBackground)) {
        return false;
    }
    visibleSize = rl::Director::getInstance()->getVisibleSize();
    return true;
}

void LoadingLayer::loadLayer() {
    addChild(HardKeyLayer::create(this), 0, "hardKeyLayer");

    auto crane = rl::Sprite::create("crane_2.png");
    crane->setPosition(0.5f * visibleSize.width, 0.6f * visibleSize.height);
    addChild(crane, 1, "crane");

    auto label = rl::Label::createWithTTF(kLabelText, kFont, 120);
    label->setAlignment(rl::TextHAlignment::LEFT);
    label->setAnchorPoint({0, 1});
    // The left edge stays where the bare word is centred, so the dots grow to the right.
    label->setPosition(visibleSize.width / 2 - label->getContentSize().width / 2,
                       crane->getPositionY() - 0.65f * crane->getContentSize().height);
    loadingLabel = label.get();
    addChild(label, 1, "loadingLabel");

    schedule(
        [this](float) {
            ++ticks;
            // The dots cycle through one, two, three and none, so the bare word returns every 0.8
            // s.
            loadingLabel->setString(std::string(kLabelText) + std::string(ticks % 4, '.'));
        },
        0.2f, "loadingDots");
}

void LoadingLayer::onDoubleKey() {
    rl::Director::getInstance()->end();
}

void LoadingLayer::loadImages() {
    numberOfImages = int(imageNames.size());
    // A chain without an image of its parity counts as done from the start; otherwise a list of
    // one image would wait for an odd chain that never runs.
    evenDone = numberOfImages < 1;
    oddDone = numberOfImages < 2;
    if (evenDone && oddDone) {
        onAllImagesLoaded();
        return;
    }
    for (int index = 0; index < 2 && index < numberOfImages; ++index) {
        loadImage(index);
    }
}

void LoadingLayer::loadImage(int index) {
    // The request holds the screen, so a completion never reaches a destroyed one.
    rl::Ptr<LoadingLayer> self(this);
    rl::TextureCache::getInstance()->addImageAsync(
        imageNames[size_t(index)],
        [self, index](rl::Texture* texture) { self->imageLoadedConcurrently(texture, index); });
}

void LoadingLayer::imageLoadedConcurrently(rl::Texture*, int index) {
    // With 5 images the chains load 0, 2, 4 and 1, 3; after index 3 the next would be 5, so the
    // odd chain ends.
    if (index + 2 < numberOfImages) {
        loadImage(index + 2);
        return;
    }
    bool& mine = index % 2 == 0 ? evenDone : oddDone;
    const bool other = index % 2 == 0 ? oddDone : evenDone;
    mine = true;
    // Only the chain that ends second finds the other flag set, so the finish is reported once.
    if (other) {
        onAllImagesLoaded();
    }
}
