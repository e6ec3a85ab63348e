/*
 * Draws a vertical blend of two colours over the content rectangle, widened by the side bleed. The
 * colours and the direction are stored as given and combined with the node colour at each draw, so
 * a changed setting shows the next time the layer is drawn.
 */
#include "engine/LayerGradient.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace rl {

Ptr<LayerGradient> LayerGradient::create() {
    auto layer = makeRef<LayerGradient>();
    layer->init();
    return layer;
}

Ptr<LayerGradient> LayerGradient::create(Color4B start, Color4B end) {
    auto layer = makeRef<LayerGradient>();
    layer->initWithColor(start, end);
    return layer;
}

Ptr<LayerGradient> LayerGradient::create(Color4B start, Color4B end, Vec2 direction) {
    auto layer = makeRef<LayerGradient>();
    layer->initWithColor(start, end, direction);
    return layer;
}

LayerGradient::LayerGradient() = default;

bool LayerGradient::init() {
    return initWithColor(Color4B::BLACK, Color4B::BLACK);
}

bool LayerGradient::initWithColor(Color4B start, Color4B end, Vec2 direction) {
    setContentSize(Director::getInstance()->getVisibleSize());
    start_ = start;
    end_ = end;
    direction_ = direction;
    return true;
}

void LayerGradient::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
    if (opacity == 0) {
        return;
    }
    Color3B tint = getColor();
    // Scales each channel by the node colour and drops the fraction: 200 under a tint of 128 gives
    // 200 * 128 / 255 = 100. Alpha is left alone.
    auto tinted = [tint](Color4B c) {
        return Color4B{static_cast<uint8_t>(c.r * tint.r / 255),
                       static_cast<uint8_t>(c.g * tint.g / 255),
                       static_cast<uint8_t>(c.b * tint.b / 255), c.a};
    };
    Color4B top = tinted(start_), bottom = tinted(end_);
    // Only the sign of y counts: (0, 1) puts the start colour at the bottom, while (1, 0) leaves
    // it at the top.
    if (direction_.y > 0) {
        std::swap(top, bottom);
    }
    const Size size = getContentSize();
    const AffineTransform shifted = toWorld.concat({1, 0, 0, 1, -sideBleed_, 0});
    renderer.drawRect(shifted, {size.width + 2 * sideBleed_, size.height}, top, bottom, opacity);
}

} // namespace rl
