#pragma once

#include "engine/Action.h"
#include "engine/Types.h"

#include <cstdint>

namespace rl {

// Moves the node's position to a point.
class MoveTo : public FiniteTimeAction {
public:
    static Ptr<MoveTo> create(float duration, Vec2 target);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float duration, Vec2 end) : FiniteTimeAction(duration), end_(end) {}
    Vec2 start_;
    Vec2 end_;
};

// Moves the node's position by an offset from where it is when the action starts.
class MoveBy : public FiniteTimeAction {
public:
    static Ptr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveBy(float duration, Vec2 delta) : FiniteTimeAction(duration), delta_(delta) {}
    Vec2 start_;
    Vec2 delta_;
};

class ScaleTo : public FiniteTimeAction {
public:
    static Ptr<ScaleTo> create(float duration, float scale);
    static Ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float duration, float sx, float sy)
        : FiniteTimeAction(duration), endX_(sx), endY_(sy) {}
    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

class RotateBy : public FiniteTimeAction {
public:
    static Ptr<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : FiniteTimeAction(duration), delta_(degrees) {}
    float start_ = 0;
    float delta_;
};

// Fades the node's own opacity from its value at the start to a target.
class FadeTo : public FiniteTimeAction {
public:
    static Ptr<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : FiniteTimeAction(duration), end_(opacity) {}

private:
    uint8_t start_ = 255;
    uint8_t end_;
};

class FadeOut : public FadeTo {
public:
    static Ptr<FadeOut> create(float duration);

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class FadeIn : public FadeTo {
public:
    static Ptr<FadeIn> create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Does nothing for a while (a pause inside a Sequence).
class DelayTime : public FiniteTimeAction {
public:
    static Ptr<DelayTime> create(float duration);
    void update(float) override {}

private:
    explicit DelayTime(float duration) : FiniteTimeAction(duration) {}
};

} // namespace rl
