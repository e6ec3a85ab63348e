#include "engine/TransitionPageTurn.h"

#include "engine/Director.h"

namespace rl {

Ptr<TransitionPageTurn> TransitionPageTurn::create(float seconds, Scene* next, bool backwards) {
    if (!next) {
        return nullptr;
    }
    Ptr<TransitionPageTurn> transition(new TransitionPageTurn(seconds, next, backwards));
    transition->init();
    return transition;
}

void TransitionPageTurn::drawScenes(Renderer& renderer, const AffineTransform& parentToWorld,
                                    float progress) {
    float width = Director::getInstance()->getVisibleSize().width;
    auto shifted = [&](float dx) {
        return parentToWorld.concat(AffineTransform{1, 0, 0, 1, dx, 0});
    };
    // Forwards the old page turns away to the left, uncovering the new one; backwards the
    // new page comes back from the left over the old one.
    Scene* below = backwards_ ? out_.get() : in_.get();
    Scene* page = backwards_ ? in_.get() : out_.get();
    float offset = backwards_ ? -(1 - progress) * width : -progress * width;
    if (below) {
        below->visit(renderer, parentToWorld, 255);
    }
    if (page) {
        page->visit(renderer, shifted(offset), 255);
    }
}

} // namespace rl
