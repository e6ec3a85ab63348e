/*
 * Picks the image from the elapsed time and touches the sprite only when the frame index moves.
 */
#include "engine/Animate.h"

#include "engine/Sprite.h"

#include <cmath>

namespace rl {

Ptr<Animate> Animate::create(Animation* animation) {
    // The constructor reads the duration through this pointer, so null has to be turned away here.
    if (!animation) {
        return nullptr;
    }
    return Ptr<Animate>(new Animate(animation));
}

Animate::Animate(Animation* animation)
    : FiniteTimeAction(animation->getDuration()), animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite ? sprite->getFileName() : std::string();
    shownIndex_ = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) {
        return;
    }
    int loops = animation_->getLoops() > 0 ? animation_->getLoops() : 1;
    int total = static_cast<int>(frames.size()) * loops;
    float delay = animation_->getDelayPerUnit();
    // The last frame is the choice at the end and for a zero delay, which must not be divided by.
    int index = total - 1;
    if (t < 1 && delay > 0) {
        // With 3 frames, 2 loops and a delay of 0.1, 0.35 s gives index 3, which the modulo below
        // maps to frame 0 of the second loop.
        index = static_cast<int>(std::floor((getElapsed() + kTimeEpsilon) / delay));
        index = std::min(std::max(index, 0), total - 1);
    }
    if (index != shownIndex_) {
        shownIndex_ = index;
        sprite->setSpriteFrame(frames[index % frames.size()]);
    }
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    // The restore has to come before the base stop(), which clears target_.
    if (sprite && animation_->getRestoreOriginalFrame() && !originalFrame_.empty()) {
        sprite->setSpriteFrame(originalFrame_);
    }
    FiniteTimeAction::stop();
}

} // namespace rl
