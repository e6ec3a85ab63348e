/*
 * Scrolls by moving an inner container vertically behind a clipped view. Touches arrive through
 * the view's own listener or, from buttons inside, through interceptTouch(); both feed
 * beginDrag(), dragTo() and endDrag(). The wheel, the timed scrolls and the spring back after a
 * drag all set up a glide that update() plays out frame by frame. The container's y runs from
 * getTopLimit(), zero or negative, up to 0 at the bottom. Starting a touch cancels a glide, and
 * the wheel is ignored during a drag.
 */
#include "engine/ScrollView.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

#include <algorithm>

namespace rl {

Ptr<ScrollView> ScrollView::create() {
    auto view = makeRef<ScrollView>();
    view->init();
    return view;
}

ScrollView::ScrollView() = default;

bool ScrollView::init() {
    Node::init();
    container_ = Node::create();
    // The qualified call bypasses this class's override, which would add the container to itself.
    Node::addChild(container_.get(), 0);
    ensureListener();
    return true;
}

// Called from init() and again on each onEnter(), so listeners that were unregistered in between
// are rebuilt. A touch listener still registered means there is nothing to do.
void ScrollView::ensureListener() {
    if (listener_ && listener_->isRegistered()) {
        return;
    }
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) {
        if (!touchEnabled_ || !containsWorldPoint(touch->getLocation())) {
            return false;
        }
        beginDrag(touch);
        return true;
    };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { dragTo(touch); };
    listener_->onTouchEnded = [this](Touch*, Event*) { endDrag(); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { endDrag(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener_.get(), this);
    // The wheel listener may have outlived the touch listener; it is removed first so that one
    // turn does not scroll twice.
    if (wheelListener_ && wheelListener_->isRegistered()) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(wheelListener_.get());
    }
    wheelListener_ = EventListenerMouse::create();
    wheelListener_->onMouseScroll = [this](Vec2 location, float notches) {
        if (!touchEnabled_ || !containsWorldPoint(location)) {
            return false;
        }
        scrollByWheel(notches);
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        wheelListener_.get(), this);
}

void ScrollView::scrollByWheel(float notches) {
    if (dragging_) {
        return;
    }
    // Turns in quick succession add up: the next glide starts from where this one goes.
    const float from = gliding_ ? glideTo_ : getContainerY();
    // With limits -400 and 0, one notch up from 0 goes to -200 and three stop at -400. Taking the
    // lower of the two limits keeps the clamp range in order.
    const float lowest = std::min(getTopLimit(), getBottomLimit());
    const float to = std::clamp(from - notches * kWheelStep, lowest, getBottomLimit());
    if (to != getContainerY()) {
        glideTo(to, kWheelGlideSeconds);
    }
}

void ScrollView::onEnter() {
    ensureListener();
    scheduleUpdate();
    Node::onEnter();
}

void ScrollView::cleanup() {
    trackedTouch_ = -1;
    dragging_ = false;
    gliding_ = false;
    Node::cleanup();
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    // The container is null until init() has created it. Its current size is passed back in, so it
    // grows with the view but does not shrink with it.
    if (container_) {
        setInnerContainerSize(container_->getContentSize());
    }
}

void ScrollView::setInnerContainerSize(Size size) {
    Size view = getContentSize();
    // Never smaller than the view, which keeps the top limit at or below 0 as the clamps need. A
    // view 600 high with content of 1000 gives a top limit of -400; content of 300 is raised to
    // 600 and gives 0. Any resize also returns to the top and ends a glide.
    container_->setContentSize(
        {std::max(size.width, view.width), std::max(size.height, view.height)});
    jumpToTop();
}

Size ScrollView::getInnerContainerSize() const {
    return container_->getContentSize();
}

float ScrollView::getTopLimit() const {
    return getContentSize().height - container_->getContentSize().height;
}

float ScrollView::getBottomLimit() const {
    return 0;
}

float ScrollView::getContainerY() const {
    return container_->getPositionY();
}

void ScrollView::setContainerY(float y) {
    container_->setPosition(0, y);
}

void ScrollView::jumpToTop() {
    gliding_ = false;
    setContainerY(getTopLimit());
}

void ScrollView::jumpToBottom() {
    gliding_ = false;
    setContainerY(getBottomLimit());
}

void ScrollView::scrollToTop(float seconds) {
    glideTo(getTopLimit(), seconds);
}

void ScrollView::scrollToBottom(float seconds) {
    glideTo(getBottomLimit(), seconds);
}

void ScrollView::glideTo(float y, float seconds) {
    // Jumps at once, which also keeps a zero duration out of the division in update().
    if (seconds <= 0) {
        gliding_ = false;
        setContainerY(y);
        return;
    }
    gliding_ = true;
    // Starts from where the container is now, so a glide replaced midway does not jump.
    glideFrom_ = getContainerY();
    glideTo_ = y;
    glideTime_ = seconds;
    glideElapsed_ = 0;
}

// Hidden ancestors make the view untouchable. The point is tested in the view's own space, so
// scaling and moving are accounted for.
bool ScrollView::containsWorldPoint(Vec2 world) const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    Vec2 local = convertToNodeSpace(world);
    Size size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

void ScrollView::beginDrag(Touch* touch) {
    trackedTouch_ = touch->getID();
    // Not a drag yet: dragTo() decides that once the touch has moved far enough, which leaves
    // short taps to the buttons inside.
    dragging_ = false;
    gliding_ = false;
    dragStartY_ = getContainerY();
}

void ScrollView::dragTo(Touch* touch) {
    if (touch->getID() != trackedTouch_) {
        return;
    }
    // The drag in the view's own units (the view may be scaled).
    float dy = convertToNodeSpace(touch->getLocation()).y -
               convertToNodeSpace(touch->getStartLocation()).y;
    if (!dragging_ && std::abs(dy) >= kDragThreshold) {
        dragging_ = true;
    }
    if (!dragging_) {
        return;
    }
    float top = getTopLimit(), bottom = getBottomLimit();
    // Measured from the start of the touch rather than the last move, so nothing accumulates; on
    // crossing the threshold the container takes up the whole distance at once.
    float y = dragStartY_ + dy;
    if (!bounce_) {
        y = std::clamp(y, top, bottom);
    } else if (y > bottom) {
        // With the bottom at 0, a y of 40 becomes 20; with the top at -400, a y of -450 becomes
        // -425.
        y = bottom + (y - bottom) / 2; // pulled past an end: half as far
    } else if (y < top) {
        y = top + (y - top) / 2;
    }
    setContainerY(y);
}

void ScrollView::endDrag() {
    trackedTouch_ = -1;
    dragging_ = false;
    float y = getContainerY();
    // Differs from y only when the container was left past an end, for instance after a bounce
    // pull.
    float target = std::clamp(y, getTopLimit(), getBottomLimit());
    if (target != y) {
        glideTo(target, kBounceSeconds);
    }
}

bool ScrollView::interceptTouch(TouchEventType type, Touch* touch) {
    if (!touchEnabled_) {
        return false;
    }
    switch (type) {
    case TouchEventType::BEGAN:
        beginDrag(touch);
        // The button keeps its touch for now; the position is only recorded in case the touch
        // becomes a drag.
        return false;
    case TouchEventType::MOVED:
        dragTo(touch);
        return dragging_;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED: {
        // Read before endDrag() clears it, so the button learns whether its touch had turned into
        // a drag.
        bool dragged = dragging_;
        endDrag();
        return dragged;
    }
    }
    return false;
}

void ScrollView::update(float dt) {
    if (!gliding_) {
        return;
    }
    glideElapsed_ += dt;
    float t = std::min(1.0f, glideElapsed_ / glideTime_);
    // Fast at first, slowing towards the end: half the time covers three quarters of the way. The
    // last frame sets the exact target instead, free of rounding.
    float eased = 1 - (1 - t) * (1 - t);
    setContainerY(t >= 1 ? glideTo_ : glideFrom_ + (glideTo_ - glideFrom_) * eased);
    if (t >= 1) {
        gliding_ = false;
    }
}

void ScrollView::addChild(Node* child) {
    container_->addChild(child);
}

void ScrollView::addChild(Node* child, int z) {
    container_->addChild(child, z);
}

void ScrollView::addChild(Node* child, int z, int tag) {
    container_->addChild(child, z, tag);
}

void ScrollView::addChild(Node* child, int z, const std::string& name) {
    container_->addChild(child, z, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The container is the view's own child; any other node is looked for inside the container.
    if (child == container_.get()) {
        Node::removeChild(child, cleanup);
    } else {
        container_->removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    container_->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity) {
    if (!isVisible()) {
        return;
    }
    // Needed for the clip rectangle only. Node::visit() is given the parent's transform, and
    // passing this one would apply the view's own transform twice.
    AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    renderer.pushClip(world.applyToRect(Rect({0, 0}, getContentSize())));
    Node::visit(renderer, parentToWorld, parentOpacity);
    renderer.popClip();
}

} // namespace rl
