#pragma once

#include "engine/Node.h"

namespace rl {

// A filled rectangle, by default the full visible size. Anchor (0, 0).
class LayerColor : public Node {
public:
    static Ptr<LayerColor> create();
    static Ptr<LayerColor> create(Color4B color);
    static Ptr<LayerColor> create(Color4B color, float width, float height);
    LayerColor();
    bool init() override;
    virtual bool initWithColor(Color4B color);
    virtual bool initWithColor(Color4B color, float width, float height);

    // The node colour and the fill's own alpha. The alpha is not the node's opacity, so
    // it does not cascade to children.
    void setFillColor(Color4B color);
    Color4B getFillColor() const;

    // The fill reaches this far beyond the left and right edges (a column screen's
    // background carried out to the sides of a wider window); children stay put.
    void setSideBleed(float width) { sideBleed_ = width; }
    float getSideBleed() const { return sideBleed_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

private:
    uint8_t fillAlpha_ = 255;
    float sideBleed_ = 0;
};

} // namespace rl
