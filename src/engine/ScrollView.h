#pragma once

#include "engine/EventListener.h"
#include "engine/Node.h"
#include "engine/TouchEventType.h"

namespace rl {

// A vertical scrolling view. Its content size is the view; children go into the inner
// container, whose lower-left corner moves between the top and bottom limits as the user
// drags. Draws only inside the view. With bounce (the default) a drag may pull the
// container past an end and it springs back over a fraction of a second when released.
// A drag that starts on a button inside takes the touch over once it moves far enough:
// the button's touch then ends as CANCELED. Anchor (0, 0).
class ScrollView : public Node {
public:
    static Ptr<ScrollView> create();
    ScrollView();
    bool init() override;

    // The view size; keeps the container no smaller than the view.
    void setContentSize(Size size) override;
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    Node* getInnerContainer() const { return container_.get(); }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }

    void jumpToTop();
    void jumpToBottom();
    // The mouse wheel over the view: `notches` turned away from the user show what is above,
    // kWheelStep design units a notch, within the two limits (no bounce).
    void scrollByWheel(float notches);
    // Glides to the top over `seconds`.
    void scrollToTop(float seconds);
    void scrollToBottom(float seconds);
    // Container y that shows the top of the content (its top edge at the view's top) and
    // the bottom (its lower edge at the view's bottom, y 0).
    float getTopLimit() const;
    float getBottomLimit() const;
    float getContainerY() const;
    bool isScrolling() const { return dragging_ || gliding_; }

    using Node::addChild;
    void addChild(Node* child) override;
    void addChild(Node* child, int z) override;
    void addChild(Node* child, int z, int tag) override;
    void addChild(Node* child, int z, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Called by buttons inside with their own touches. Returns true when the scroll view
    // has taken the touch over (the button then ends it as CANCELED).
    bool interceptTouch(TouchEventType type, Touch* touch);

    bool clipsChildren() const override { return true; }
    void onEnter() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               uint8_t parentOpacity) override;

    // Distance a touch must travel before it counts as a drag.
    static constexpr float kDragThreshold = 16;
    static constexpr float kBounceSeconds = 0.3f;
    static constexpr float kWheelStep = 200;
    static constexpr float kWheelGlideSeconds = 0.12f;

private:
    void ensureListener();
    bool containsWorldPoint(Vec2 world) const;
    void beginDrag(Touch* touch);
    void dragTo(Touch* touch);
    void endDrag();
    void glideTo(float y, float seconds);
    void setContainerY(float y);

    Ptr<Node> container_;
    Ptr<EventListenerTouchOneByOne> listener_;
    Ptr<EventListenerMouse> wheelListener_;
    bool bounce_ = true;
    bool scrollBar_ = true;
    bool touchEnabled_ = true;
    // Drag state: the touch being tracked, whether it has become a drag.
    int trackedTouch_ = -1;
    bool dragging_ = false;
    float dragStartY_ = 0;
    // Glide state: container y from → to over the duration.
    bool gliding_ = false;
    float glideFrom_ = 0, glideTo_ = 0, glideTime_ = 0, glideElapsed_ = 0;
};

} // namespace rl
