#pragma once

#include "engine/Action.h"

namespace rl {

// Restarts a finite action each time it ends, carrying left-over time into the new round.
// Never done; it ends when stopped.
class RepeatForever : public Action {
public:
    static Ptr<RepeatForever> create(Ptr<FiniteTimeAction> action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    explicit RepeatForever(Ptr<FiniteTimeAction> action) : inner_(std::move(action)) {}
    Ptr<FiniteTimeAction> inner_;
};

} // namespace rl
