#pragma once

#include "engine/Engine.h"

// Every theme's board fills the same width: skins 1, 3, 4 and 5 are scaled, skin 6 keeps
// its size and gets two coloured bands along its top and bottom edges instead. Applying it
// again (after a theme change) replaces the last skin's scale and bands.
namespace boardskin {

// The bands' tag among the screen's children.
inline constexpr int BAND_TAG = 0x5717;

float scaleOf(int skin);
// Scales the board image centred on the screen and adds or removes the bands.
void apply(rl::Node* screen, rl::Sprite* board, int skin, rl::Size visibleSize, float boardHeight);
// Landscape: the board at the left at nearly full height, leaving a side panel's width at
// the right; the bands (of the portrait layout's full-width strip) are removed. False while
// the board's image has no size yet.
bool placeAtLeft(rl::Node* screen, rl::Sprite* board, rl::Size visibleSize);

} // namespace boardskin
