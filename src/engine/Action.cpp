/*
 * Turns frame times into a progress fraction for update(), starting afresh on each
 * startWithTarget().
 */
#include "engine/Action.h"

#include <algorithm>

namespace rl {

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

FiniteTimeAction::FiniteTimeAction(float duration) : duration_(std::max(0.0f, duration)) {}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    stepped_ = false;
}

void FiniteTimeAction::step(float dt) {
    elapsed_ += dt;
    stepped_ = true;
    float t = 1;
    // A zero duration fails this test too, so t stays 1 and nothing is divided by zero.
    if (elapsed_ + kTimeEpsilon < duration_) {
        t = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    }
    update(t);
}

bool FiniteTimeAction::isDone() const {
    // stepped_ makes a zero-length action show its end state once before it counts as done.
    return stepped_ && elapsed_ + kTimeEpsilon >= duration_;
}

double FiniteTimeAction::getOvershoot() const {
    return isDone() ? std::max(0.0, elapsed_ - duration_) : 0.0;
}

} // namespace rl
