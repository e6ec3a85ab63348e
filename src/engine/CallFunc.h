#pragma once

#include "engine/Action.h"

#include <functional>

namespace rl {

// Calls a function once, on its first step; takes no time.
class CallFunc : public FiniteTimeAction {
public:
    static Ptr<CallFunc> create(std::function<void()> function);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> function)
        : FiniteTimeAction(0), function_(std::move(function)) {}
    std::function<void()> function_;
    bool called_ = false;
};

} // namespace rl
