#pragma once

#include "engine/Renderer.h"

#include <vector>

namespace rl {

// A Renderer that records one frame's calls, so that a frame can be compared with the one
// before and drawn on a real renderer only when it differs. Each recorded texture is held,
// so an address seen in two frames is the same, unchanged image (textures never change
// their pixels once made).
class DrawList : public Renderer {
public:
    void setViewTransform(const AffineTransform& designToPixels) override;
    void beginFrame(Color4B clear) override;
    void endFrame() override {}
    void drawTexture(const Texture& texture, const AffineTransform& toWorld, Size size,
                     Color3B color, uint8_t opacity) override;
    void drawRect(const AffineTransform& toWorld, Size size, Color4B top, Color4B bottom,
                  uint8_t opacity) override;
    void pushClip(const Rect& world) override;
    void popClip() override;

    // The same calls in the same order, with the same view and clear colour.
    bool sameAs(const DrawList& other) const;
    // Makes the recorded calls on `target`, a whole frame from beginFrame to endFrame.
    void replay(Renderer& target) const;
    // Forgets the frame (and lets go of its textures).
    void clear();
    bool empty() const { return calls_.empty(); }

private:
    struct Call {
        enum Kind { TEXTURE, RECT, PUSH_CLIP, POP_CLIP };
        Kind kind = TEXTURE;
        Ptr<Texture> texture;
        AffineTransform toWorld;
        Size size;
        Color3B color;
        Color4B top, bottom;
        uint8_t opacity = 255;
        Rect clip;
        bool operator==(const Call& other) const;
    };
    AffineTransform view_;
    Color4B clear_;
    bool begun_ = false;
    std::vector<Call> calls_;
};

} // namespace rl
