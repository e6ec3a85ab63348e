#pragma once

#include "engine/Animation.h"

#include <map>
#include <string>

namespace rl {

// Shared animations by name. Holds one reference to each. Main thread only.
class AnimationCache {
public:
    static AnimationCache* getInstance();

    // Replaces an animation stored under the same name.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when absent.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAll();

private:
    AnimationCache() = default;
    std::map<std::string, Ptr<Animation>> animations_;
};

} // namespace rl
