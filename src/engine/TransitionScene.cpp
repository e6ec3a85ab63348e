/*
 * Holds the outgoing and incoming scenes and turns elapsed time into the progress that visit hands
 * to the subclass's drawScenes. start sets the outgoing scene and resets the clock, while abandon
 * ends both scenes early.
 */
#include "engine/TransitionScene.h"

#include "engine/Renderer.h"

#include <algorithm>

namespace rl {

TransitionScene::TransitionScene(float seconds, Scene* next)
    : in_(next), duration_(std::max(0.0f, seconds)) {}

float TransitionScene::getProgress() const {
    // A zero duration counts as complete, which avoids dividing by zero; 0.5 of 2 seconds gives
    // 0.25.
    return duration_ <= 0 ? 1.0f : std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
}

void TransitionScene::start(Scene* outgoing, bool replacing) {
    out_ = Ptr<Scene>(outgoing);
    replacing_ = replacing;
    elapsed_ = 0;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // Keeps a scene that is already running from being entered twice.
    if (in_ && !in_->isRunning()) {
        in_->onEnter();
    }
}

void TransitionScene::onExit() {
    Scene::onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
}

void TransitionScene::abandon() {
    for (Ptr<Scene>* scene : {&out_, &in_}) {
        if (*scene) {
            if ((*scene)->isRunning()) {
                (*scene)->onExit();
            }
            (*scene)->cleanup();
            scene->reset();
        }
    }
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t) {
    drawScenes(renderer, parentToWorld, getProgress());
}

} // namespace rl
