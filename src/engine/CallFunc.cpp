#include "engine/CallFunc.h"

namespace rl {

Ptr<CallFunc> CallFunc::create(std::function<void()> function) {
    return Ptr<CallFunc>(new CallFunc(std::move(function)));
}

void CallFunc::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    called_ = false;
}

void CallFunc::update(float) {
    if (!called_) {
        called_ = true;
        if (function_) {
            // The function may stop this action or destroy its node; keep it for the call.
            auto function = function_;
            function();
        }
    }
}

} // namespace rl
