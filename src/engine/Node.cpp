/*
 * Keeps a tree of nodes, takes them through entering, becoming active and exiting, and draws them
 * with transforms and opacity combined from the parent down. Adding or removing a child of a
 * running node triggers the child's lifecycle calls at once. Timers, updates and actions live in
 * the Director's scheduler under the node as target; entering resumes them and exiting pauses
 * them. Child order is restored lazily: changes set a dirty flag, and the next sorted access or
 * visit sorts. The lifecycle and cleanup loops run over copies of the child list, since the
 * callbacks may change it.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "log/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rl {

namespace {

// Arrival stamps order children of equal z-order; one counter for the whole process.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}

} // namespace

Ptr<Node> Node::create() {
    auto node = makeRef<Node>();
    node->init();
    return node;
}

Node::Node() : arrival_(nextArrival()) {}

Node::~Node() {
    // A child that another Ptr holds outlives this node, so its raw parent pointer must not be
    // left dangling.
    for (auto& child : children_) {
        child->parent_ = nullptr;
    }
    // After the Director is gone (process exit) there is nothing left to unregister from.
    if (Director* director = Director::getInstanceIfAlive()) {
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

void Node::setPosition(Vec2 position) {
    position_ = position;
}

void Node::setLocalZOrder(int z) {
    zOrder_ = z;
    // The new stamp is taken even when z stays the same, so setting the current value again moves
    // the node behind no sibling of that z: it is drawn last among them.
    arrival_ = nextArrival();
    if (parent_) {
        parent_->childrenDirty_ = true;
    }
}

uint8_t Node::getDisplayedOpacity() const {
    // Recurses upwards until a parent does not cascade. An opacity of 128 under a parent displayed
    // at 128 gives 128 * 128 / 255 = 64.
    if (parent_ && parent_->cascadeOpacity_) {
        return static_cast<uint8_t>(unsigned(opacity_) * parent_->getDisplayedOpacity() / 255);
    }
    return opacity_;
}

uint8_t Node::passedOpacity(uint8_t ownDisplayed) const {
    // 255 is the neutral factor: children of a node that does not cascade are drawn with their own
    // opacity alone.
    return cascadeOpacity_ ? ownDisplayed : 255;
}

void Node::addChild(Node* child) {
    if (child) {
        insertChild(child, child->zOrder_);
    }
}

void Node::addChild(Node* child, int z) {
    insertChild(child, z);
}

void Node::addChild(Node* child, int z, int tag) {
    if (child) {
        // Set before the insertion, because that may run the child's onEnter, which can then rely
        // on the tag.
        child->tag_ = tag;
        insertChild(child, z);
    }
}

void Node::addChild(Node* child, int z, const std::string& name) {
    if (child) {
        child->name_ = name;
        insertChild(child, z);
    }
}

void Node::insertChild(Node* child, int z) {
    if (!child) {
        return;
    }
    // A part attached through linkPartOf has its parent set as well, so it is refused here too.
    if (child->parent_ || child == this) {
        ENGINE_LOG("addChild: node '%s' already has a parent", child->name_.c_str());
        return;
    }
    child->zOrder_ = z;
    child->arrival_ = nextArrival();
    child->parent_ = this;
    children_.push_back(Ptr<Node>(child));
    childrenDirty_ = true;
    // By now the parent pointer and the list entry are in place, so the child's onEnter can
    // already reach its parent and scene.
    if (running_) {
        child->onEnter();
        // A node added to an active scene is active at once; one added while its scene is
        // still coming in becomes active with the scene.
        if (active_ && child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::sortChildren() const {
    if (!childrenDirty_) {
        return;
    }
    // Children given as (z, stamp) (0, 5), (-1, 9), (0, 2) end up as (-1, 9), (0, 2), (0, 5).
    std::stable_sort(children_.begin(), children_.end(),
                     [](const Ptr<Node>& a, const Ptr<Node>& b) {
                         if (a->zOrder_ != b->zOrder_) {
                             return a->zOrder_ < b->zOrder_;
                         }
                         return a->arrival_ < b->arrival_;
                     });
    childrenDirty_ = false;
}

const std::vector<Ptr<Node>>& Node::getChildren() const {
    // The caller gets a reference to the live list, not a snapshot. A loop whose body may add or
    // remove children has to copy it first.
    sortChildren();
    return children_;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& child : getChildren()) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : getChildren()) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) {
        node = node->parent_;
    }
    // The topmost ancestor decides: a subtree not attached to a Scene yields null.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->parent_ == this) {
        detachChild(child, cleanup);
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keeps the child alive until it has exited, even if this drops the last reference.
    Ptr<Node> keep(child);
    // Exit and cleanup run while the child is still linked, so its callbacks can still use its
    // parent.
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // The callbacks above may have changed the list, so the position is looked up only now and the
    // parent checked again. Erasing keeps the order of the rest, so no new sort is needed.
    auto it = std::find(children_.begin(), children_.end(), keep);
    if (it != children_.end() && child->parent_ == this) {
        child->parent_ = nullptr;
        children_.erase(it);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The copy keeps the children alive during the loop; the parent check skips those that a
    // sibling's callback has already removed.
    std::vector<Ptr<Node>> children = getChildren();
    for (auto& child : children) {
        if (child->parent_ == this) {
            detachChild(child.get(), cleanup);
        }
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleUpdate();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    std::vector<Ptr<Node>> children = children_;
    for (auto& child : children) {
        child->cleanup();
    }
}

AffineTransform Node::getNodeToParentTransform() const {
    double radians = rotation_ * std::numbers::pi / 180.0;
    float cs = static_cast<float>(std::cos(radians));
    float sn = static_cast<float>(std::sin(radians));
    // A right angle turns exactly, so that a node turned upside down inside one turned
    // upside down is upright again (and drawn as such).
    if (const double quarter = rotation_ / 90.0; quarter == std::floor(quarter)) {
        static constexpr float COS[4] = {1, 0, -1, 0};
        static constexpr float SIN[4] = {0, 1, 0, -1};
        // Adding 4 brings negative remainders into 0 to 3: -90 degrees gives quarter -1, then
        // index 3, so sine -1 and cosine 0.
        const int index = ((static_cast<int>(quarter) % 4) + 4) % 4;
        cs = COS[index];
        sn = SIN[index];
    }
    // Clockwise rotation in a y-up space.
    AffineTransform t{cs * scaleX_, -sn * scaleX_, sn * scaleY_, cs * scaleY_, 0, 0};
    Vec2 anchor(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    // Chooses the translation that lands the anchor on the position. For content of 100 x 50,
    // anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), tx = 200 - 2 * 50 = 100 and
    // ty = 100 - 2 * 25 = 50.
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        // Each ancestor is put on the left, so the node's own transform applies first and the
        // root's last.
        t = p->getNodeToParentTransform().concat(t);
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return getNodeToWorldTransform().apply(local);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect({0, 0}, contentSize_));
}

void Node::onEnter() {
    // Set before the children enter: a child added from one of their callbacks is missing from the
    // copy below, and insertChild enters it because this flag is already true.
    running_ = true;
    scheduler().resumeTarget(this);
    std::vector<Ptr<Node>> children = getChildren();
    for (auto& child : children) {
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    active_ = true;
    std::vector<Ptr<Node>> children = getChildren();
    for (auto& child : children) {
        if (child->parent_ == this && child->running_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExit() {
    // Children exit first, the reverse of onEnter, so this node still counts as running during
    // their callbacks.
    std::vector<Ptr<Node>> children = getChildren();
    for (auto& child : children) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
    scheduler().pauseTarget(this);
    running_ = false;
    active_ = false;
}

void Node::update(float) {}

void Node::scheduleUpdate() {
    // Passing !running_ lets work scheduled before onEnter wait until onEnter resumes the target.
    // The timers and actions below do the same.
    scheduler().scheduleUpdate(this, !running_);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

bool Node::isScheduledUpdate() const {
    return scheduler().isScheduledUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    scheduler().schedule(std::move(callback), this, interval, false, key, !running_, this);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    scheduler().schedule(std::move(callback), this, delay, true, key, !running_, this);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleUpdate(this);
    scheduler().unscheduleTimersForTarget(this);
}

Action* Node::runAction(Ptr<Action> action) {
    if (!action) {
        return nullptr;
    }
    scheduler().addAction(action.get(), this, !running_);
    // The returned pointer carries no reference; a caller who needs the action beyond its run must
    // hold a Ptr.
    return action.get();
}

void Node::stopAllActions() {
    scheduler().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action that runs on another node is left alone.
    if (action && action->getTarget() == this) {
        scheduler().removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    scheduler().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return scheduler().getActionByTag(tag, this);
}

int Node::getNumberOfRunningActions() const {
    return scheduler().getNumberOfRunningActions(this);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
    // Hides the whole subtree from drawing; timers and actions are not paused by it.
    if (!visible_) {
        return;
    }
    AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    auto displayed = static_cast<uint8_t>(unsigned(opacity_) * parentOpacity / 255);
    // A displayed opacity of 0 does not end the visit, since children of a node that does not
    // cascade may still be visible.
    uint8_t passed = passedOpacity(displayed);
    sortChildren();
    size_t i = 0;
    // Sorting puts negative z-orders at the front, and i carries on into the second loop, so each
    // child is visited once. With z-orders -1, 0 and 3, the first is drawn beneath this node and
    // the other two above it. The loops index the live list, so drawing must not add or remove
    // children here.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        children_[i]->visit(renderer, world, passed);
    }
    draw(renderer, world, displayed);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(renderer, world, passed);
    }
}

void Node::draw(Renderer&, const AffineTransform&, uint8_t) {}

} // namespace rl
