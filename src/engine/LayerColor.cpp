/*
 * Fills the node's content rectangle with one flat colour, widened sideways by the side bleed. The
 * create functions end in the initWithColor form that takes a size, which stores the RGB part as
 * the node colour and the alpha in fillAlpha_. Drawing joins the two again and hands over the
 * node's opacity separately.
 */
#include "engine/LayerColor.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace rl {

Ptr<LayerColor> LayerColor::create() {
    auto layer = makeRef<LayerColor>();
    layer->init();
    return layer;
}

Ptr<LayerColor> LayerColor::create(Color4B color) {
    auto layer = makeRef<LayerColor>();
    layer->initWithColor(color);
    return layer;
}

Ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    auto layer = makeRef<LayerColor>();
    layer->initWithColor(color, width, height);
    return layer;
}

LayerColor::LayerColor() = default;

bool LayerColor::init() {
    return initWithColor(Color4B{0, 0, 0, 0});
}

bool LayerColor::initWithColor(Color4B color) {
    // The size is read once; nothing in this class follows a later change of the visible size.
    Size visible = Director::getInstance()->getVisibleSize();
    return initWithColor(color, visible.width, visible.height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    setContentSize({width, height});
    setFillColor(color);
    return true;
}

void LayerColor::setFillColor(Color4B color) {
    setColor({color.r, color.g, color.b});
    fillAlpha_ = color.a;
}

Color4B LayerColor::getFillColor() const {
    Color3B c = getColor();
    return {c.r, c.g, c.b, fillAlpha_};
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
    if (opacity > 0) {
        Color3B c = getColor();
        Color4B fill{c.r, c.g, c.b, fillAlpha_};
        const Size size = getContentSize();
        // The shift is in the layer's own space: with a bleed of 50, a layer 300 wide is filled
        // from x = -50 to 350.
        const AffineTransform shifted = toWorld.concat({1, 0, 0, 1, -sideBleed_, 0});
        renderer.drawRect(shifted, {size.width + 2 * sideBleed_, size.height}, fill, fill,
                          opacity);
    }
}

} // namespace rl
