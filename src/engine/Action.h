#pragma once

#include "engine/Ref.h"

namespace rl {

class Node;

// Something a node does over time. The scheduler steps every running action once a frame
// with the frame's dt. An action runs on one node at a time; it is kept alive by that node
// while it runs. An action that is done is removed after its last step.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Called when the node starts running the action (and by compound actions each time
    // they restart a step).
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called once when the action is removed from its node (done or stopped).
    virtual void stop();

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;
    Node* target_ = nullptr;

private:
    int tag_ = INVALID_TAG;
};

// An action with a fixed duration. step() accumulates time and calls update(t) with
// t = elapsed / duration, clamped to [0, 1]; it reaches t = 1 exactly when the duration has
// elapsed, so the end state is shown then and not a frame later. Time past the end is kept
// in getOvershoot() for the compound actions that carry it into their next step.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    double getElapsed() const { return elapsed_; }
    // Time stepped beyond the duration (0 while running).
    virtual double getOvershoot() const;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Shows the state at fraction t of the duration.
    virtual void update(float t) = 0;

protected:
    explicit FiniteTimeAction(float duration);
    // Nudges accumulated frame times that land a hair short of the duration onto it.
    static constexpr double kTimeEpsilon = 1e-5;

private:
    float duration_ = 0;
    double elapsed_ = 0;
    bool stepped_ = false;
};

} // namespace rl
