/*
 * Plays a list of actions as one: starting rewinds to the first, and each step feeds the frame
 * time to the current action, starting the next only when its turn comes.
 */
#include "engine/Sequence.h"

namespace rl {

Ptr<Sequence> Sequence::createWithList(std::vector<Ptr<FiniteTimeAction>> actions) {
    // Nulls must go first, since the loop below and later steps dereference every entry.
    std::erase(actions, nullptr);
    float duration = 0;
    for (const auto& action : actions) {
        duration += action->getDuration();
    }
    return Ptr<Sequence>(new Sequence(std::move(actions), duration));
}

Sequence::Sequence(std::vector<Ptr<FiniteTimeAction>> actions, float duration)
    : FiniteTimeAction(duration), actions_(std::move(actions)) {}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    done_ = false;
    overshoot_ = 0;
    if (!actions_.empty()) {
        actions_[0]->startWithTarget(target);
    }
}

void Sequence::step(float dt) {
    advance(dt);
}

void Sequence::advance(double dt) {
    double remaining = dt;
    while (current_ < actions_.size()) {
        Ptr<FiniteTimeAction> action = actions_[current_];
        action->step(static_cast<float>(remaining));
        if (!target_) {
            return; // stopped from inside the step (a callback removed the node)
        }
        if (!action->isDone()) {
            return;
        }
        // With steps of 0.25 s and 0.5 s, a first frame of 0.4 s leaves 0.15 s for the second.
        remaining = action->getOvershoot();
        action->stop();
        ++current_;
        if (current_ < actions_.size()) {
            actions_[current_]->startWithTarget(target_);
        }
    }
    // An empty list gets here on its first step, with all of dt as overshoot.
    done_ = true;
    overshoot_ = remaining;
}

bool Sequence::isDone() const {
    return done_;
}

void Sequence::stop() {
    // After the last action current_ equals the size, so there is no child left to stop.
    if (current_ < actions_.size() && actions_[current_]->getTarget()) {
        actions_[current_]->stop();
    }
    FiniteTimeAction::stop();
}

} // namespace rl
