#include "engine/RepeatForever.h"

namespace rl {

Ptr<RepeatForever> RepeatForever::create(Ptr<FiniteTimeAction> action) {
    if (!action) {
        return nullptr;
    }
    return Ptr<RepeatForever>(new RepeatForever(std::move(action)));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    Ptr<FiniteTimeAction> inner = inner_;
    inner->step(dt);
    // Each round that ends within this frame hands its left-over time to the next. A round
    // of no duration runs once a frame.
    while (target_ && inner->isDone()) {
        double over = inner->getOvershoot();
        inner->stop();
        inner->startWithTarget(target_);
        if (inner->getDuration() <= 0 || over <= 0) {
            break;
        }
        inner->step(static_cast<float>(over));
    }
}

void RepeatForever::stop() {
    if (inner_->getTarget()) {
        inner_->stop();
    }
    Action::stop();
}

} // namespace rl
