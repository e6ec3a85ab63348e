#pragma once

#include "engine/Action.h"

#include <vector>

namespace rl {

// Runs finite actions one after the other. Time left over when a step ends goes into the
// next step in the same frame, so the whole sequence lasts exactly the sum of its steps.
class Sequence : public FiniteTimeAction {
public:
    template <class... Actions> static Ptr<Sequence> create(Actions&&... actions) {
        std::vector<Ptr<FiniteTimeAction>> list;
        (list.push_back(Ptr<FiniteTimeAction>(std::forward<Actions>(actions))), ...);
        return createWithList(std::move(list));
    }
    static Ptr<Sequence> createWithList(std::vector<Ptr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float) override {}
    void stop() override;
    double getOvershoot() const override { return overshoot_; }

private:
    Sequence(std::vector<Ptr<FiniteTimeAction>> actions, float duration);
    // Steps the current action; on finishing, starts the next one with the overshoot.
    void advance(double dt);

    std::vector<Ptr<FiniteTimeAction>> actions_;
    size_t current_ = 0;
    bool done_ = false;
    double overshoot_ = 0;
};

} // namespace rl
