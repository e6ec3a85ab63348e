#pragma once

#include "engine/Ref.h"

#include <string>
#include <vector>

namespace rl {

// A frame animation: image files shown one after another, delayPerUnit seconds each,
// played `loops` times. Played on a Sprite by Animate.
class Animation : public Ref {
public:
    static Ptr<Animation> create();
    static Ptr<Animation> create(std::vector<std::string> frames, float delayPerUnit,
                                 int loops = 1);

    // Adds a frame (the image is loaded through the TextureCache when shown).
    void addSpriteFrameWithFile(const std::string& file);
    const std::vector<std::string>& getFrames() const { return frames_; }
    void setDelayPerUnit(float seconds) { delay_ = seconds; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(int loops) { loops_ = loops; }
    int getLoops() const { return loops_; }
    // Show the sprite's previous image again when the animation ends or is stopped.
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }
    // frames × delayPerUnit × loops.
    float getDuration() const;

private:
    Animation() = default;
    std::vector<std::string> frames_;
    float delay_ = 0;
    int loops_ = 1;
    bool restore_ = false;
};

} // namespace rl
