#include "scenes/BoardSkinScale.h"

namespace boardskin {

namespace {
const rl::Color4B BAND_COLOR{241, 203, 157, 255};
// The bands' name, for tests and scripts that look for them.
constexpr const char* BAND_NAME = "BOARD_STRIP";
} // namespace

float scaleOf(int skin) {
    switch (skin) {
    case 1:
        return 1.0762f;
    case 3:
        return 1.0682f;
    case 4:
        return 1.0667f;
    case 5:
        return 1.073f;
    default:
        return 1.0f;
    }
}

void apply(rl::Node* screen, rl::Sprite* board, int skin, rl::Size visibleSize, float boardHeight) {
    board->setScale(scaleOf(skin));
    while (rl::Node* band = screen->getChildByTag(BAND_TAG)) {
        screen->removeChild(band, true);
    }
    if (skin != 6) {
        return;
    }
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    auto low = rl::LayerColor::create(BAND_COLOR, w, 21);
    low->setPosition(0, 0.5f * h - 0.5f * boardHeight - 20);
    low->setName(BAND_NAME);
    screen->addChild(low, 1, BAND_TAG);
    auto high = rl::LayerColor::create(BAND_COLOR, w, 25);
    high->setPosition(0, 0.5f * h + 0.5f * boardHeight - 5);
    high->setName(BAND_NAME);
    screen->addChild(high, 1, BAND_TAG);
}

} // namespace boardskin
