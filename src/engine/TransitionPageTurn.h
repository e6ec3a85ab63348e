#pragma once

#include "engine/TransitionScene.h"

namespace rl {

// A page turn: the outgoing scene slides off as a turned page, uncovering the next scene
// below it (backwards: the next scene slides in over the outgoing one).
class TransitionPageTurn : public TransitionScene {
public:
    static Ptr<TransitionPageTurn> create(float seconds, Scene* next, bool backwards);
    bool isBackwards() const { return backwards_; }

protected:
    void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld,
                    float progress) override;

private:
    TransitionPageTurn(float seconds, Scene* next, bool backwards)
        : TransitionScene(seconds, next), backwards_(backwards) {}
    bool backwards_;
};

} // namespace rl
