#pragma once

#include "engine/EventKeyboard.h"
#include "engine/EventListener.h"
#include "engine/Types.h"

#include <map>
#include <vector>

namespace rl {

class Node;

// Delivers touches and keys to listeners attached to nodes, topmost drawn node first
// (scene-graph priority: the order in which the running scene is drawn, reversed).
// Listeners of nodes that are not running are skipped. Listeners may add or remove
// listeners and nodes while being called: delivery walks a snapshot and skips what was
// removed meanwhile. Main thread only.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher holds one reference to the listener until it is removed. A listener
    // belongs to one node.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    template <class T>
    void addEventListenerWithSceneGraphPriority(const Ptr<T>& listener, Node* node) {
        addEventListenerWithSceneGraphPriority(static_cast<EventListener*>(listener.get()), node);
    }
    void removeEventListener(EventListener* listener);
    // Also the listeners of the node's subtree when recursive.
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    int getListenerCount() const { return static_cast<int>(listeners_.size()); }

    // While disabled (during a scene transition) new touches and keys are ignored; touches
    // already claimed still end.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Input from the shell and tests, in design coordinates.
    void dispatchTouchBegan(int id, Vec2 location);
    void dispatchTouchMoved(int id, Vec2 location);
    void dispatchTouchEnded(int id, Vec2 location);
    void dispatchTouchCancelled(int id, Vec2 location);
    // modifiers: EventKeyboard::Modifier bits held with the key.
    void dispatchKeyPressed(EventKeyboard::KeyCode key, unsigned modifiers = 0);
    void dispatchKeyReleased(EventKeyboard::KeyCode key, unsigned modifiers = 0);
    // The wheel turned by `notches` with the pointer at `location`; topmost listener first,
    // until one takes it.
    void dispatchMouseScroll(Vec2 location, float notches);
    // The pointer moved to `location` (pressed or not); every mouse listener hears it.
    void dispatchMouseMove(Vec2 location);

    // Touches that are down now.
    int getActiveTouchCount() const { return static_cast<int>(touches_.size()); }

private:
    struct ActiveTouch {
        Ptr<Touch> touch;
        std::vector<Ptr<EventListenerTouchOneByOne>> claimants;
    };
    enum class Phase { MOVED, ENDED, CANCELLED };
    std::vector<Ptr<EventListener>> listenersByPriority(EventListener::Type type) const;
    void deliverToClaimants(int id, Vec2 location, Phase phase);
    static bool isLive(const EventListener& listener);

    std::vector<Ptr<EventListener>> listeners_;
    std::map<int, ActiveTouch> touches_;
    bool enabled_ = true;
};

} // namespace rl
