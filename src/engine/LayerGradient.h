#pragma once

#include "engine/Node.h"

namespace rl {

// A rectangle of the full visible size filled with a gradient from `start` to `end` along
// a direction; the default direction (0, −1) runs from the top (start) to the bottom (end).
// Drawn as a vertical gradient: a direction with a positive y swaps the two ends.
// Anchor (0, 0).
class LayerGradient : public Node {
public:
    static Ptr<LayerGradient> create();
    static Ptr<LayerGradient> create(Color4B start, Color4B end);
    static Ptr<LayerGradient> create(Color4B start, Color4B end, Vec2 direction);
    LayerGradient();
    bool init() override;
    virtual bool initWithColor(Color4B start, Color4B end, Vec2 direction = Vec2(0, -1));

    void setStartColor(Color4B color) { start_ = color; }
    Color4B getStartColor() const { return start_; }
    void setEndColor(Color4B color) { end_ = color; }
    Color4B getEndColor() const { return end_; }
    void setVector(Vec2 direction) { direction_ = direction; }
    Vec2 getVector() const { return direction_; }

    // The gradient reaches this far beyond the left and right edges (a column screen's
    // background carried out to the sides of a wider window); children stay put.
    void setSideBleed(float width) { sideBleed_ = width; }
    float getSideBleed() const { return sideBleed_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

private:
    float sideBleed_ = 0;
    Color4B start_ = Color4B::BLACK;
    Color4B end_ = Color4B::BLACK;
    Vec2 direction_{0, -1};
};

} // namespace rl
