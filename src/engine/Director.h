#pragma once

#include "engine/DrawList.h"
#include "engine/EventDispatcher.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Types.h"

#include <memory>
#include <vector>

namespace rl {

class Renderer;
class Scene;
class TextureCache;

// How the design resolution maps onto the frame. FIXED_WIDTH: the design width fills the
// frame's width and the design height grows or shrinks to the frame's aspect ratio.
// SHOW_ALL: the whole design area is shown as large as fits, centred, with bars on the
// sides that do not fit. FIXED_HEIGHT: the design height fills the frame's height and the
// design width grows to the frame's aspect ratio (a landscape window).
enum class ResolutionPolicy { FIXED_WIDTH, SHOW_ALL, FIXED_HEIGHT };

// The scene stack and the frame loop, on the main thread. Scene changes (run, replace,
// push, pop) are queued and applied at the start of the next step(), so a scene may
// replace or pop itself from inside its own callbacks. One step():
//   1. apply queued scene changes;
//   2. the scheduler (updates, timers, actions), then a finished transition completes;
//   3. TextureCache completions of async loads;
//   4. draw the running scene through the renderer (when one is set; with
//      setSkipUnchangedFrames, only when it differs from the last frame drawn).
// Popping the last scene ends the app (isEnded()). While the animation is stopped,
// step() does nothing.
class Director {
public:
    static Director* getInstance();
    // Null once the instance has been destroyed at process exit (for destructors of
    // objects that may outlive it).
    static Director* getInstanceIfAlive();

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // The same for a scene just created (replaceScene(GameScene::createScene())).
    template <class T> void runWithScene(const Ptr<T>& scene) {
        runWithScene(static_cast<Scene*>(scene.get()));
    }
    template <class T> void replaceScene(const Ptr<T>& scene) {
        replaceScene(static_cast<Scene*>(scene.get()));
    }
    template <class T> void pushScene(const Ptr<T>& scene) {
        pushScene(static_cast<Scene*>(scene.get()));
    }
    void popScene();
    Scene* getRunningScene() const;
    // Scenes on the stack, the running one last (a transition counts as one).
    int getSceneCount() const { return static_cast<int>(stack_.size()); }
    // The scene at a stack position, 0 at the bottom; null outside the stack.
    Scene* getSceneAt(int index) const {
        return index >= 0 && index < getSceneCount() ? stack_[index].get() : nullptr;
    }
    bool isEnded() const { return ended_; }
    // Ends the app as popping the last scene does (at the next step).
    void end();

    // The view. Until a design resolution is set the design size is the frame size.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The design-space size the frame shows (for both policies: the design size after the
    // policy has adjusted it) and its lower-left corner.
    Size getVisibleSize() const;
    // While a screen is being built: whether it is laid out in the design-width column
    // (Column) or over the whole view (Wide); None lets the running scene decide.
    enum class BuildLayout { None, Column, Wide };
    void setBuildLayout(BuildLayout layout) { buildLayout_ = layout; }
    // Centres a column scene in the view (a wider view than the design width).
    void placeColumn(Scene* scene) const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;
    // Design units → frame pixels.
    float getViewScale() const { return viewScale_; }
    // Design → frame pixels, y flipped (pixel rows grow downwards).
    AffineTransform getViewTransform() const;
    Vec2 frameToDesign(Vec2 pixel) const;
    Vec2 designToFrame(Vec2 design) const;

    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animationRunning_ = false; }
    void startAnimation() { animationRunning_ = true; }
    bool isAnimationRunning() const { return animationRunning_; }

    // One frame of dt seconds (see the class comment).
    void step(float dt);
    // Frames stepped and design seconds elapsed since the last reset.
    uint64_t getTotalFrames() const { return totalFrames_; }
    double getTotalTime() const { return totalTime_; }

    // Skipping unchanged frames (for a window, which keeps showing its last frame): each
    // frame is recorded first and drawn on the renderer only when its calls differ from the
    // last frame drawn, or after requestRedraw(). Off by default: every frame is drawn.
    void setSkipUnchangedFrames(bool skip);
    bool isSkippingUnchangedFrames() const { return skipUnchanged_; }
    // The next frame is drawn even when it is unchanged (the window lost its pixels).
    void requestRedraw() { redraw_ = true; }
    // Whether the last step drew on the renderer.
    bool didDrawLastFrame() const { return drewLast_; }

    // The shape the pointer takes over the window (a hand over a piece that can be picked
    // up); every scene change sets it back to the arrow. The window's shell shows it.
    enum class PointerShape { Arrow, Hand };
    void setPointerShape(PointerShape shape) { pointerShape_ = shape; }
    PointerShape getPointerShape() const { return pointerShape_; }

    // Not owned; null: no drawing.
    void setRenderer(Renderer* renderer) {
        renderer_ = renderer;
        shown_.clear();
        redraw_ = true;
    }
    Renderer* getRenderer() const { return renderer_; }
    void setClearColor(Color4B color) { clearColor_ = color; }

    Scheduler* getScheduler() { return &scheduler_; }
    EventDispatcher* getEventDispatcher() { return &dispatcher_; }
    TextureCache* getTextureCache() const;

    // Back to a fresh start: every scene exits and is dropped, queued changes, listeners,
    // schedules, actions and cached animations go, the end flag and the clock clear and the
    // animation runs. The view, the frame interval and the renderer stay.
    void reset();

    ~Director();

private:
    Director();
    enum class Op { RUN, REPLACE, PUSH, POP, END };
    struct Change {
        Op op;
        Ptr<Scene> scene;
    };
    void applyChanges();
    void apply(const Change& change);
    void enterScene(Scene* scene);
    void exitScene(Scene* scene, bool cleanup);
    // Pending changes forgotten; every scene, top first, exited and cleaned up.
    void dropAllScenes();
    void finishTransition();
    void updateView();
    void render();

    // Declared before the scenes so that they outlive them.
    Scheduler scheduler_;
    EventDispatcher dispatcher_;
    std::vector<Ptr<Scene>> stack_;
    std::vector<Change> pending_;
    bool ended_ = false;

    Size frameSize_{720, 1280};
    Size requestedDesign_{720, 1280};
    Size designSize_{720, 1280};
    ResolutionPolicy policy_ = ResolutionPolicy::SHOW_ALL;
    BuildLayout buildLayout_ = BuildLayout::None;
    void updateScale(float fw, float fh, float dw, float dh);
    bool designSet_ = false; // until a design resolution is set, design = frame
    float viewScale_ = 1;
    Vec2 viewOffset_; // lower-left of the design area in frame pixels, from the bottom

    float animationInterval_ = 1.0f / 60;
    bool animationRunning_ = true;
    uint64_t totalFrames_ = 0;
    double totalTime_ = 0;
    Renderer* renderer_ = nullptr;
    Color4B clearColor_ = Color4B::BLACK;
    bool skipUnchanged_ = false;
    bool redraw_ = true;
    bool drewLast_ = false;
    PointerShape pointerShape_ = PointerShape::Arrow;
    DrawList recording_; // the frame being made
    DrawList shown_;     // the last frame drawn
};

} // namespace rl
