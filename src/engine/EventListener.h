#pragma once

#include "engine/EventKeyboard.h"
#include "engine/Ref.h"
#include "engine/Touch.h"

#include <functional>

namespace rl {

class Node;

// A set of callbacks attached to a node through the EventDispatcher. It is called only
// while its node is running; setEnabled(false) silences it too.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, MOUSE };

    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getAssociatedNode() const { return node_; }
    // Whether the dispatcher holds it (false once removed).
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
};

// Touches one at a time: onTouchBegan claims a touch by returning true; the claiming
// listener then gets its moves and its end or cancel. A claimed touch of a swallowing
// listener reaches no listener below it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static Ptr<EventListenerTouchOneByOne> create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static Ptr<EventListenerKeyboard> create();

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

// The mouse wheel: onMouseScroll gets the pointer's design location and the notches turned
// (positive: away from the user, to see what is above). Returning true takes the scroll, and
// listeners below get nothing. onMouseMove gets the pointer's design location whenever it
// moves, button held or not.
class EventListenerMouse : public EventListener {
public:
    static Ptr<EventListenerMouse> create();

    std::function<bool(Vec2, float)> onMouseScroll;
    std::function<void(Vec2)> onMouseMove;

private:
    EventListenerMouse() : EventListener(Type::MOUSE) {}
};

} // namespace rl
