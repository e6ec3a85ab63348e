/*
 * Fits the board image to the screen in one of two ways: apply() gives it a scale per skin for a
 * centred board, placeAtLeft() sizes it for landscape. Both take away the children tagged
 * BAND_TAG, so either can follow the other, or itself, without bands piling up.
 */
#include "scenes/BoardSkinScale.h"

#include <algorithm>

namespace boardskin {

namespace {
const rl::Color4B BAND_COLOR{241, 203, 157, 255};
// The bands' name, for tests and scripts that look for them.
constexpr const char* BAND_NAME = "BOARD_STRIP";
// Landscape: the side panel's width, the margins around the board and the share of the
// height the board fills.
constexpr float kPanelWidth = 1500.0f;
constexpr float kBoardMargin = 40.0f;
constexpr float kBoardFill = 0.98f;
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
    // Both bands share one tag and getChildByTag() hands back one child at a time, so the search
    // repeats until none is left.
    while (rl::Node* band = screen->getChildByTag(BAND_TAG)) {
        screen->removeChild(band, true);
    }
    if (skin != 6) {
        return;
    }
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    auto low = rl::LayerColor::create(BAND_COLOR, w, 21);
    // With h = 1920 and boardHeight = 1000 the board's edges lie at 460 and 1460; the low band
    // covers 440 to 461 and the high one 1455 to 1480, so each overlaps its edge and leaves no
    // gap.
    low->setPosition(0, 0.5f * h - 0.5f * boardHeight - 20);
    low->setName(BAND_NAME);
    screen->addChild(low, 1, BAND_TAG);
    auto high = rl::LayerColor::create(BAND_COLOR, w, 25);
    high->setPosition(0, 0.5f * h + 0.5f * boardHeight - 5);
    high->setName(BAND_NAME);
    screen->addChild(high, 1, BAND_TAG);
}

bool placeAtLeft(rl::Node* screen, rl::Sprite* board, rl::Size visibleSize) {
    const float W = visibleSize.width, H = visibleSize.height;
    const rl::Size size = board->getContentSize();
    if (size.width <= 0 || size.height <= 0) {
        return false;
    }
    // The tighter limit wins. For a 1000 by 1200 image on 2400 by 1080, height allows 0.882 and
    // width (2400 - 1500 - 80) / 1000 = 0.82, so 0.82 is used.
    const float scale = std::min(kBoardFill * H / size.height,
                                 (W - kPanelWidth - 2 * kBoardMargin) / size.width);
    board->setScale(scale);
    board->setPosition(kBoardMargin + 0.5f * scale * size.width, 0.5f * H);
    while (rl::Node* band = screen->getChildByTag(BAND_TAG)) {
        screen->removeChild(band, true);
    }
    return true;
}

} // namespace boardskin
