/*
 * Builds a list of image names with its timing, loading each image as it is added.
 */
#include "engine/Animation.h"

#include "engine/TextureCache.h"

namespace rl {

Ptr<Animation> Animation::create() {
    return Ptr<Animation>(new Animation());
}

Ptr<Animation> Animation::create(std::vector<std::string> frames, float delayPerUnit, int loops) {
    auto animation = create();
    for (const auto& frame : frames) {
        animation->addSpriteFrameWithFile(frame);
    }
    animation->delay_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    // Loading now logs a missing frame once, when the animation is built.
    TextureCache::getInstance()->addImage(file);
    // The name is kept even if the image did not load, so the timing of the other frames holds.
    frames_.push_back(file);
}

float Animation::getDuration() const {
    // Loops below 1 count as one, as in Animate::update(): 4 frames of 0.1 s with 0 loops last 0.4
    // s.
    return static_cast<float>(frames_.size()) * delay_ *
           static_cast<float>(loops_ > 0 ? loops_ : 1);
}

} // namespace rl
