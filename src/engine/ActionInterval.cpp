/*
 * Changes a node's position, scale, rotation or opacity over time. startWithTarget() captures the
 * current value, which needs a target that is not null, and update() computes the new value from
 * that start and t. Nothing is added up frame by frame, so rounding does not build up, but a
 * change made elsewhere to the same property is overwritten at the next step.
 */
#include "engine/ActionInterval.h"

#include "engine/Node.h"

#include <cmath>

namespace rl {

namespace {
float lerp(float a, float b, float t) {
    // Returns b itself at the end, because a + (b - a) can miss b by a rounding error.
    return t >= 1 ? b : a + (b - a) * t;
}
} // namespace

Ptr<MoveTo> MoveTo::create(float duration, Vec2 target) {
    return Ptr<MoveTo>(new MoveTo(duration, target));
}

void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    // The target is null once stop() has run, so a late update changes nothing.
    if (target_) {
        target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
    }
}

Ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return Ptr<MoveBy>(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) {
        target_->setPosition(start_ + delta_ * t);
    }
}

Ptr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return Ptr<ScaleTo>(new ScaleTo(duration, scale, scale));
}

Ptr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return Ptr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) {
        target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
    }
}

Ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    return Ptr<RotateBy>(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) {
        // The angle is passed on unwrapped: 350 turned by 20 ends at 370.
        target_->setRotation(start_ + delta_ * t);
    }
}

Ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return Ptr<FadeTo>(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) {
        // Rounds to the nearest step: from 255 to 0, t = 0.5 gives 127.5, set as 128.
        target_->setOpacity(static_cast<uint8_t>(std::lround(lerp(start_, end_, t))));
    }
}

Ptr<FadeOut> FadeOut::create(float duration) {
    return Ptr<FadeOut>(new FadeOut(duration));
}

// The fade begins at the node's current opacity, so a node already at 255 shows no change.
Ptr<FadeIn> FadeIn::create(float duration) {
    return Ptr<FadeIn>(new FadeIn(duration));
}

Ptr<DelayTime> DelayTime::create(float duration) {
    return Ptr<DelayTime>(new DelayTime(duration));
}

} // namespace rl
