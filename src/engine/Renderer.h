#pragma once

#include "engine/Texture.h"
#include "engine/Types.h"

namespace rl {

// What nodes draw through. Coordinates given to the renderer are design coordinates
// (world space of the scene graph, origin at the lower-left); the renderer maps them to
// its target's pixels with the view transform the Director sets.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Design space → target pixels (y flipped: pixel rows grow downwards).
    virtual void setViewTransform(const AffineTransform& designToPixels) = 0;
    virtual void beginFrame(Color4B clear) = 0;
    virtual void endFrame() = 0;

    // The whole texture drawn on the rectangle (0, 0)–(size) of a node whose node-to-world
    // transform is `toWorld`, tinted by `color`, with `opacity` 0–255.
    virtual void drawTexture(const Texture& texture, const AffineTransform& toWorld, Size size,
                             Color3B color, uint8_t opacity) = 0;
    // A filled rectangle (0, 0)–(size), colours at its top and bottom edges (equal for a
    // plain colour layer), alpha multiplied by opacity / 255.
    virtual void drawRect(const AffineTransform& toWorld, Size size, Color4B top, Color4B bottom,
                          uint8_t opacity) = 0;
    // Clip to an axis-aligned world rectangle until the matching popClip (nests by intersection).
    virtual void pushClip(const Rect& world) = 0;
    virtual void popClip() = 0;
};

} // namespace rl
