#pragma once

#include "engine/Scene.h"

namespace rl {

// Stands in for `seconds` while the running scene gives way to `next`. The Director hands
// it the outgoing scene when it starts; both scenes stay entered and are drawn by the
// transition. When the time is up the Director makes `next` the running scene, the
// outgoing one exits and is cleaned up, and `next` gets onEnterTransitionDidFinish.
// Touches and keys are ignored meanwhile.
class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }
    // 0 → 1 over the duration.
    float getProgress() const;
    bool isFinished() const { return elapsed_ >= duration_ - 1e-5f; }
    bool isTransition() const override { return true; }

    // Called by the Director when the transition becomes the running scene. `replacing`:
    // the outgoing scene leaves the stack (replace) rather than staying under it (push).
    void start(Scene* outgoing, bool replacing);
    bool isReplacing() const { return replacing_; }
    // Advanced by the Director every frame.
    void advance(float dt) { elapsed_ += dt; }
    // Called by the Director when it swaps in the next scene.
    Ptr<Scene> takeOutScene() { return std::move(out_); }
    // Exits and cleans up both scenes without finishing (the Director's reset).
    void abandon();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               uint8_t parentOpacity) override;

protected:
    TransitionScene(float seconds, Scene* next);
    // Draws both scenes at the given progress.
    virtual void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld,
                            float progress) = 0;

    Ptr<Scene> in_;
    Ptr<Scene> out_;

private:
    float duration_;
    float elapsed_ = 0;
    bool replacing_ = true;
};

} // namespace rl
