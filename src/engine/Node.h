#pragma once

#include "engine/Ref.h"
#include "engine/Types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rl {

class Action;
class Renderer;
class Scene;

// The scene-graph node. A parent holds one reference to each child; children are kept in
// draw order: ascending local z-order, ties in order of arrival (adding a child or changing
// its z-order makes it the newest arrival). Everything runs on the main thread.
//
// Updates, timers, actions and event listeners of a node run only while it is running
// (part of the running scene, between onEnter and onExit). Cleanup (removal with cleanup,
// or destruction) drops them for the whole subtree; removal without cleanup keeps them
// until the node is added back. Callbacks may remove their own node: whoever calls them
// holds a reference for the duration of the call.
class Node : public Ref {
public:
    static Ptr<Node> create();
    Node();
    // Subclasses that need set-up beyond the constructor override this (create() calls it).
    virtual bool init() { return true; }

    // Position of the anchor point in the parent's space.
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Normalised: (0, 0) lower-left, (1, 1) upper-right of the content.
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size) { contentSize_ = size; }
    Size getContentSize() const { return contentSize_; }

    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float sx) { scaleX_ = sx; }
    void setScaleY(float sy) { scaleY_ = sy; }
    // The x scale (the one scale when both are equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise positive.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }

    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity × the parent's displayed opacity / 255 when the parent cascades.
    uint8_t getDisplayedOpacity() const;
    // Whether this node passes its displayed opacity on to its children (on by default).
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    // Tints the node's own drawing.
    void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }

    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Children. Adding a node that already has a parent is refused (engine log line).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int z);
    virtual void addChild(Node* child, int z, int tag);
    virtual void addChild(Node* child, int z, const std::string& name);
    // In draw order.
    const std::vector<Ptr<Node>>& getChildren() const;
    int getChildrenCount() const { return static_cast<int>(children_.size()); }
    // First direct child in draw order with that name or tag; null when none.
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    Node* getParent() const { return parent_; }
    // The scene this node is in (itself when it is one), or null.
    Scene* getScene() const;

    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Stops actions, schedules and event listeners of this node and its subtree.
    virtual void cleanup();

    // Parent space ← node space: translate(position) · rotate · scale · translate(−anchor).
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The content rectangle in the parent's space (axis-aligned bounds when rotated).
    Rect getBoundingBox() const;

    virtual void onEnter();
    virtual void onExit();
    // "Became active": after onEnter, once any transition into the scene has finished.
    virtual void onEnterTransitionDidFinish();
    bool isRunning() const { return running_; }

    // Per-frame update(dt) while running.
    virtual void update(float dt);
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isScheduledUpdate() const;
    // A repeating timer (interval 0: every frame); the callback gets the time since its last
    // call. Scheduling the same key again replaces the timer.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // Runs once after delay seconds, then unschedules itself.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Starts the action on this node; the action is kept until it is done or stopped.
    Action* runAction(Ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // Draws the subtree: children below z 0, this node, the others.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity);
    // The node's own drawing in its world transform, with its displayed opacity.
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity);
    // Nodes that clip their children to their own content (ScrollView) say so here.
    virtual bool clipsChildren() const { return false; }

protected:
    ~Node() override;
    void sortChildren() const;
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    // Makes `child` report this node as its parent without being one of its children: for
    // parts a widget draws itself (a button's title). Null unlinks.
    static void linkPartOf(Node* child, Node* owner) { child->parent_ = owner; }
    // The draw opacity this node passes to its children.
    uint8_t passedOpacity(uint8_t ownDisplayed) const;

private:
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    int zOrder_ = 0;
    uint64_t arrival_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = true;
    Color3B color_ = Color3B::WHITE;
    std::string name_;
    int tag_ = -1;
    bool running_ = false;

    Node* parent_ = nullptr;
    mutable std::vector<Ptr<Node>> children_;
    mutable bool childrenDirty_ = false;
};

} // namespace rl
