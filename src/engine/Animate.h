#pragma once

#include "engine/Action.h"
#include "engine/Animation.h"

#include <string>

namespace rl {

// Plays an Animation on a Sprite: frame i of a loop shows from i × delayPerUnit on; the
// last frame shows at the end. On a node that is not a Sprite it only takes its time.
class Animate : public FiniteTimeAction {
public:
    static Ptr<Animate> create(Animation* animation);
    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Animate(Animation* animation);
    Ptr<Animation> animation_;
    std::string originalFrame_;
    int shownIndex_ = -1;
};

} // namespace rl
