/*
 * Runs the scene stack frame by frame and maps design space onto the frame. Requests for scene
 * changes go into pending_, and step() applies them before it updates the scheduler, advances a
 * transition, completes texture loads and renders. A transition sits on the stack as a scene of
 * its own, with touches switched off, until finishTransition() puts its incoming scene in its
 * place. The view fields are all derived in updateView() from the frame size, the requested design
 * size and the policy, so a change to any of these has to go through it.
 */
#include "engine/Director.h"

#include "engine/AnimationCache.h"
#include "engine/LayerColor.h"
#include "engine/LayerGradient.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/TransitionScene.h"
#include "log/Log.h"

#include <algorithm>

namespace rl {

namespace {
// Set by the constructor and cleared by the destructor, so it can be read during process exit
// without touching the static instance.
Director* g_alive = nullptr;
}

Director* Director::getInstance() {
    static Director instance;
    return &instance;
}

Director* Director::getInstanceIfAlive() {
    return g_alive;
}

Director::Director() {
    g_alive = this;
    updateView();
}

Director::~Director() {
    // Done while g_alive is still set, so nodes cleaned up here can still reach the director
    // through getInstanceIfAlive().
    dropAllScenes();
    g_alive = nullptr;
}

void Director::dropAllScenes() {
    pending_.clear();
    while (!stack_.empty()) {
        // The scene leaves the stack before its exit callbacks run, and the local pointer keeps it
        // alive through them.
        Ptr<Scene> scene = std::move(stack_.back());
        stack_.pop_back();
        if (auto* transition = dynamic_cast<TransitionScene*>(scene.get())) {
            transition->abandon();
        }
        exitScene(scene.get(), true);
    }
}

void Director::runWithScene(Scene* scene) {
    if (scene) {
        // The queued pointer holds a reference, so the caller may drop its own before the next
        // step.
        pending_.push_back({Op::RUN, Ptr<Scene>(scene)});
    }
}

void Director::replaceScene(Scene* scene) {
    if (scene) {
        pending_.push_back({Op::REPLACE, Ptr<Scene>(scene)});
    }
}

void Director::pushScene(Scene* scene) {
    if (scene) {
        pending_.push_back({Op::PUSH, Ptr<Scene>(scene)});
    }
}

void Director::popScene() {
    pending_.push_back({Op::POP, nullptr});
}

void Director::end() {
    pending_.push_back({Op::END, nullptr});
}

Scene* Director::getRunningScene() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

TextureCache* Director::getTextureCache() const {
    return TextureCache::getInstance();
}

void Director::enterScene(Scene* scene) {
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::exitScene(Scene* scene, bool cleanup) {
    // A scene covered by a pushed one has already exited, so it gets only the cleanup here.
    if (scene->isRunning()) {
        scene->onExit();
    }
    if (cleanup) {
        scene->cleanup();
    }
}

void Director::applyChanges() {
    // Changes asked for while these are applied (from onEnter, say) wait for the next frame.
    std::vector<Change> changes = std::move(pending_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly before callbacks
    // add new changes.
    pending_.clear();
    for (const auto& change : changes) {
        if (ended_) {
            break;
        }
        apply(change);
    }
}

void Director::apply(const Change& change) {
    // A transition still in progress is completed at once, so that the change acts on its incoming
    // scene and not on the transition.
    if (!stack_.empty() && stack_.back()->isTransition()) {
        finishTransition();
    }
    pointerShape_ = PointerShape::Arrow;
    Op op = change.op;
    // With nothing on the stack there is no scene to leave, and stack_.back() below would be
    // invalid.
    if (stack_.empty() && (op == Op::REPLACE || op == Op::PUSH)) {
        op = Op::RUN;
    }
    auto* transition = dynamic_cast<TransitionScene*>(change.scene.get());
    switch (op) {
    case Op::RUN:
        if (!stack_.empty()) {
            ENGINE_LOG("runWithScene: a scene is already running; replacing it");
            apply({Op::REPLACE, change.scene});
            return;
        }
        if (transition) {
            // Nothing to turn away from: the next scene simply starts.
            stack_.push_back(Ptr<Scene>(transition->getInScene()));
        } else {
            stack_.push_back(change.scene);
        }
        enterScene(stack_.back().get());
        break;
    case Op::REPLACE:
    case Op::PUSH: {
        bool replacing = op == Op::REPLACE;
        Ptr<Scene> old = stack_.back();
        if (transition) {
            // The transition is handed the old scene before the stack changes. When replacing, it
            // takes the old scene's slot; when pushing, it goes on top and the old scene stays
            // beneath.
            transition->start(old.get(), replacing);
            if (replacing) {
                stack_.back() = change.scene;
            } else {
                stack_.push_back(change.scene);
            }
            dispatcher_.setEnabled(false);
            transition->onEnter();
        } else {
            // A pushed-over scene exits without cleanup, so a later pop can enter it again; a
            // replaced one is cleaned up for good.
            exitScene(old.get(), replacing);
            if (replacing) {
                stack_.back() = change.scene;
            } else {
                stack_.push_back(change.scene);
            }
            enterScene(change.scene.get());
        }
        break;
    }
    case Op::POP:
        // The last scene is not popped here but by END, which also sets ended_ and so stops
        // step().
        if (stack_.size() <= 1) {
            apply({Op::END, nullptr});
            return;
        } else {
            Ptr<Scene> old = std::move(stack_.back());
            stack_.pop_back();
            exitScene(old.get(), true);
            enterScene(stack_.back().get());
        }
        break;
    case Op::END:
        while (!stack_.empty()) {
            Ptr<Scene> old = std::move(stack_.back());
            stack_.pop_back();
            exitScene(old.get(), true);
        }
        ended_ = true;
        break;
    }
}

void Director::finishTransition() {
    // Holds the transition until the end of this function, since overwriting stack_.back() may
    // drop its last other reference.
    Ptr<Scene> top = stack_.back();
    auto* transition = static_cast<TransitionScene*>(top.get());
    Ptr<Scene> in(transition->getInScene());
    Ptr<Scene> out = transition->takeOutScene();
    if (out) {
        // The outgoing scene is cleaned up only when it was replaced; after a push it remains on
        // the stack below.
        exitScene(out.get(), transition->isReplacing());
    }
    exitScene(transition, true);
    stack_.back() = in;
    dispatcher_.setEnabled(true);
    // The incoming scene may have been entered during the transition already, and must not be
    // entered twice.
    if (!in->isRunning()) {
        in->onEnter();
    }
    in->onEnterTransitionDidFinish();
}

void Director::step(float dt) {
    if (ended_ || !animationRunning_) {
        return;
    }
    applyChanges();
    // A change just applied may have ended the app; such a step updates, draws and counts nothing.
    if (ended_) {
        return;
    }
    scheduler_.update(dt);
    if (!stack_.empty() && stack_.back()->isTransition()) {
        auto* transition = static_cast<TransitionScene*>(stack_.back().get());
        transition->advance(dt);
        if (transition->isFinished()) {
            finishTransition();
        }
    }
    TextureCache::getInstance()->processCompletions();
    render();
    ++totalFrames_;
    totalTime_ += dt;
}

void Director::render() {
    drewLast_ = false;
    if (!renderer_) {
        return;
    }
    // When skipping, the frame goes into a draw list first so that it can be compared before the
    // real renderer is touched.
    Renderer& target = skipUnchanged_ ? static_cast<Renderer&>(recording_) : *renderer_;
    target.setViewTransform(getViewTransform());
    target.beginFrame(clearColor_);
    if (Scene* scene = getRunningScene()) {
        target.pushClip(Rect(Vec2(), designSize_));
        scene->visit(target, AffineTransform::identity(), 255);
        target.popClip();
    }
    target.endFrame();
    if (skipUnchanged_) {
        // An unchanged frame leaves shown_ as it is and drewLast_ false.
        if (!redraw_ && recording_.sameAs(shown_)) {
            recording_.clear();
            return;
        }
        recording_.replay(*renderer_);
        // The frame just replayed becomes the one to compare with next, and the older list is
        // emptied for reuse.
        std::swap(recording_, shown_);
        recording_.clear();
    }
    redraw_ = false;
    drewLast_ = true;
}

void Director::setSkipUnchangedFrames(bool skip) {
    skipUnchanged_ = skip;
    recording_.clear();
    shown_.clear();
    redraw_ = true;
}

void Director::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    updateView();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    requestedDesign_ = Size(width, height);
    policy_ = policy;
    designSet_ = true;
    updateView();
}

void Director::updateView() {
    float fw = frameSize_.width, fh = frameSize_.height;
    if (!designSet_) {
        requestedDesign_ = frameSize_;
    }
    float dw = requestedDesign_.width, dh = requestedDesign_.height;
    // Avoids dividing by zero in updateScale() and later by viewScale_, which is kept at 1 here.
    if (fw <= 0 || fh <= 0 || dw <= 0 || dh <= 0) {
        viewScale_ = 1;
        designSize_ = requestedDesign_;
        viewOffset_ = Vec2();
        return;
    }
    updateScale(fw, fh, dw, dh);
    // Column margins depend on the design size just computed, so every scene on the stack is
    // placed again, covered ones included.
    for (const auto& scene : stack_) {
        placeColumn(scene.get());
    }
}

void Director::updateScale(float fw, float fh, float dw, float dh) {
    switch (policy_) {
    case ResolutionPolicy::FIXED_WIDTH:
        viewScale_ = fw / dw;
        // For a design width of 720, a 1080 by 2400 frame gives a scale of 1.5 and a design height
        // of 1600.
        designSize_ = Size(dw, fh / viewScale_);
        viewOffset_ = Vec2();
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        viewScale_ = fh / dh;
        designSize_ = Size(fw / viewScale_, dh);
        viewOffset_ = Vec2();
        break;
    case ResolutionPolicy::SHOW_ALL:
        viewScale_ = std::min(fw / dw, fh / dh);
        designSize_ = requestedDesign_;
        // Half of the space left over goes on each side: a 720 by 1280 design in a 1280 by 1280
        // frame has scale 1 and offset (280, 0).
        viewOffset_ = Vec2((fw - dw * viewScale_) / 2, (fh - dh * viewScale_) / 2);
        break;
    }
}

Size Director::getVisibleSize() const {
    bool column = buildLayout_ == BuildLayout::Column;
    if (buildLayout_ == BuildLayout::None) {
        const Scene* running = getRunningScene();
        column = running != nullptr && running->isColumnLayout();
    }
    if (column && designSize_.width > requestedDesign_.width) {
        return Size(requestedDesign_.width, designSize_.height);
    }
    return designSize_;
}

// The screen's own backgrounds (its layers at the column's left edge) fill the margins too,
// so a wide window shows no bars beside the column.
void Director::placeColumn(Scene* scene) const {
    if (scene == nullptr || !scene->isColumnLayout()) {
        return;
    }
    // A view 1600 wide with a requested width of 720 gives a margin of 440 on each side. A
    // narrower view gives 0, which is still passed to the layers so that an earlier bleed is
    // undone.
    const float margin = std::max(0.0f, 0.5f * (designSize_.width - requestedDesign_.width));
    scene->setPositionX(margin);
    for (const Ptr<Node>& child : scene->getChildren()) {
        if (child->getPositionX() != 0) {
            continue;
        }
        if (auto* layer = dynamic_cast<LayerColor*>(child.get())) {
            layer->setSideBleed(margin);
        } else if (auto* gradient = dynamic_cast<LayerGradient*>(child.get())) {
            gradient->setSideBleed(margin);
        }
    }
}

Vec2 Director::getVisibleOrigin() const {
    return Vec2();
}

Size Director::getWinSize() const {
    return designSize_;
}

AffineTransform Director::getViewTransform() const {
    return {viewScale_, 0, 0, -viewScale_, viewOffset_.x, frameSize_.height - viewOffset_.y};
}

Vec2 Director::frameToDesign(Vec2 pixel) const {
    // The inverse of getViewTransform(): at scale 1, no offset and a frame 1280 high, pixel row
    // 1180 is design y 100, and designToFrame() turns 100 back into 1180.
    return {(pixel.x - viewOffset_.x) / viewScale_,
            (frameSize_.height - pixel.y - viewOffset_.y) / viewScale_};
}

Vec2 Director::designToFrame(Vec2 design) const {
    return getViewTransform().apply(design);
}

void Director::reset() {
    dropAllScenes();
    // Async loads asked for by the dropped scenes must not call back into them.
    TextureCache::getInstance()->cancelPendingCallbacks();
    scheduler_.unscheduleAll();
    dispatcher_.removeAllEventListeners();
    // A transition among the dropped scenes had switched touches off, and finishTransition() will
    // not run for it.
    dispatcher_.setEnabled(true);
    AnimationCache::getInstance()->removeAll();
    ended_ = false;
    animationRunning_ = true;
    totalFrames_ = 0;
    totalTime_ = 0;
    recording_.clear();
    shown_.clear();
    redraw_ = true;
}

} // namespace rl
