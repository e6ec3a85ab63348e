/*
 * Records one frame's drawing calls as a flat list of tagged entries, then compares two such lists
 * or plays one back on another renderer. beginFrame empties the list and marks the frame as begun,
 * each draw or clip call appends one entry, and replay walks the entries in that order. The view
 * transform sits outside the list, so it outlives both beginFrame and clear.
 */
#include "engine/DrawList.h"

namespace rl {

namespace {

bool sameTransform(const AffineTransform& x, const AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool sameRect(const Rect& x, const Rect& y) {
    return x.origin == y.origin && x.size == y.size;
}

} // namespace

// Compares just the fields that the kind fills in, since the others keep their defaults. Textures
// match by address, and transform numbers by == with no tolerance, so the smallest shift makes two
// calls differ.
bool DrawList::Call::operator==(const Call& other) const {
    if (kind != other.kind) {
        return false;
    }
    switch (kind) {
    case TEXTURE:
        return texture.get() == other.texture.get() && sameTransform(toWorld, other.toWorld) &&
               size == other.size && color == other.color && opacity == other.opacity;
    case RECT:
        return sameTransform(toWorld, other.toWorld) && size == other.size && top == other.top &&
               bottom == other.bottom && opacity == other.opacity;
    case PUSH_CLIP:
        return sameRect(clip, other.clip);
    case POP_CLIP:
        return true;
    }
    return false;
}

void DrawList::setViewTransform(const AffineTransform& designToPixels) {
    view_ = designToPixels;
}

void DrawList::beginFrame(Color4B clear) {
    calls_.clear();
    clear_ = clear;
    begun_ = true;
}

void DrawList::drawTexture(const Texture& texture, const AffineTransform& toWorld, Size size,
                           Color3B color, uint8_t opacity) {
    Call call;
    call.kind = Call::TEXTURE;
    // The cast drops const because Ptr<Texture> holds a non-const texture; nothing here changes
    // it.
    call.texture = Ptr<Texture>(const_cast<Texture*>(&texture));
    call.toWorld = toWorld;
    call.size = size;
    call.color = color;
    call.opacity = opacity;
    calls_.push_back(std::move(call));
}

void DrawList::drawRect(const AffineTransform& toWorld, Size size, Color4B top, Color4B bottom,
                        uint8_t opacity) {
    Call call;
    call.kind = Call::RECT;
    call.toWorld = toWorld;
    call.size = size;
    call.top = top;
    call.bottom = bottom;
    call.opacity = opacity;
    calls_.push_back(std::move(call));
}

void DrawList::pushClip(const Rect& world) {
    Call call;
    call.kind = Call::PUSH_CLIP;
    call.clip = world;
    calls_.push_back(std::move(call));
}

void DrawList::popClip() {
    Call call;
    call.kind = Call::POP_CLIP;
    calls_.push_back(std::move(call));
}

// Both lists must have begun a frame. Without that test a cleared list would equal a begun frame
// that made no calls, given the same view and clear colour.
bool DrawList::sameAs(const DrawList& other) const {
    return begun_ && other.begun_ && sameTransform(view_, other.view_) && clear_ == other.clear_ &&
           calls_ == other.calls_;
}

void DrawList::replay(Renderer& target) const {
    target.setViewTransform(view_);
    target.beginFrame(clear_);
    // Clips are passed on as recorded, so pushes and pops balance on the target only if they did
    // in the recording.
    for (const Call& call : calls_) {
        switch (call.kind) {
        case Call::TEXTURE:
            target.drawTexture(*call.texture, call.toWorld, call.size, call.color, call.opacity);
            break;
        case Call::RECT:
            target.drawRect(call.toWorld, call.size, call.top, call.bottom, call.opacity);
            break;
        case Call::PUSH_CLIP:
            target.pushClip(call.clip);
            break;
        case Call::POP_CLIP:
            target.popClip();
            break;
        }
    }
    target.endFrame();
}

void DrawList::clear() {
    calls_.clear();
    begun_ = false;
}

} // namespace rl
