/*
 * Routes touches, keys and mouse input to listeners bound to nodes. Each new input takes a fresh
 * ranked snapshot from listenersByPriority, and each listener is checked again just before its
 * call, because an earlier callback may have changed things. Touches have a second stage: the
 * listeners that claim one in dispatchTouchBegan are stored under its id, and its moves, end or
 * cancel go straight to them through deliverToClaimants, with no new ranking.
 */
#include "engine/EventDispatcher.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "log/Log.h"

#include <algorithm>
#include <unordered_map>

namespace rl {

namespace {

// Numbers every node of the subtree in the order it is drawn (children below z 0, the
// node, the other children). Hidden nodes are numbered too: widgets decide for themselves
// whether a hidden node takes touches.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by local z order, since the first loop stops at the
    // first child that is not negative. With leaf children at z -1, 0 and 2, the child at -1 gets
    // 0, the node 1, and the other two 2 and 3.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(children[i].get(), order, next);
    }
    order[node] = next++;
    for (; i < children.size(); ++i) {
        numberInDrawOrder(children[i].get(), order, next);
    }
}

void collectSubtree(Node* node, std::vector<Node*>& out) {
    out.push_back(node);
    for (const auto& child : node->getChildren()) {
        collectSubtree(child.get(), out);
    }
}

} // namespace

// The test for new input, used both when the snapshot is built and again before each call.
// deliverToClaimants has a looser test of its own that leaves out enabled_.
bool EventDispatcher::isLive(const EventListener& listener) {
    return listener.registered_ && listener.enabled_ && listener.node_ &&
           listener.node_->isRunning();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        return;
    }
    // A second registration is refused even for the same node; it would overwrite node_ and list
    // the listener twice.
    if (listener->registered_) {
        ENGINE_LOG("addEventListener: listener is already registered");
        return;
    }
    listener->registered_ = true;
    // node_ is a plain pointer that does not keep the node alive, so the listener has to be
    // removed before its node is destroyed: isLive reads through it.
    listener->node_ = node;
    listeners_.push_back(Ptr<EventListener>(listener));
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) {
        return;
    }
    // Holds a reference so that the listener outlives the erase even if the list had the last one,
    // and serves as the value to erase. Clearing registered_ is what makes a delivery already
    // under way skip this listener in its snapshot.
    Ptr<EventListener> keep(listener);
    listener->registered_ = false;
    listener->node_ = nullptr;
    std::erase(listeners_, keep);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) {
        return;
    }
    std::vector<Node*> nodes{node};
    if (recursive) {
        nodes.clear();
        collectSubtree(node, nodes);
    }
    // Matches are gathered first because removeEventListener erases from listeners_, which would
    // invalidate a loop running over it.
    std::vector<Ptr<EventListener>> removed;
    for (auto& listener : listeners_) {
        if (std::find(nodes.begin(), nodes.end(), listener->node_) != nodes.end()) {
            removed.push_back(listener);
        }
    }
    for (auto& listener : removed) {
        removeEventListener(listener.get());
    }
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<Ptr<EventListener>> all = std::move(listeners_);
    listeners_.clear();
    for (auto& listener : all) {
        listener->registered_ = false;
        listener->node_ = nullptr;
    }
    // Touches still down are dropped without a cancel callback. Their later moves and ends find no
    // entry and do nothing.
    touches_.clear();
}

// Ranks the live listeners of one type, last drawn first. With no running scene the result is
// empty, and a listener whose node is outside that scene's tree gets no rank and is left out. The
// stable sort keeps registration order between listeners of one node: ranks 2, 5, 2 become 5, 2,
// 2, with the two 2s in the order they were added.
std::vector<Ptr<EventListener>>
EventDispatcher::listenersByPriority(EventListener::Type type) const {
    std::vector<Ptr<EventListener>> result;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        return result;
    }
    std::unordered_map<const Node*, int> order;
    int next = 0;
    numberInDrawOrder(scene, order, next);
    std::vector<std::pair<int, Ptr<EventListener>>> ranked;
    for (const auto& listener : listeners_) {
        if (listener->type_ != type || !isLive(*listener)) {
            continue;
        }
        auto it = order.find(listener->node_);
        if (it != order.end()) {
            ranked.emplace_back(it->second, listener);
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [rank, listener] : ranked) {
        result.push_back(std::move(listener));
    }
    return result;
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 location) {
    // An id that begins again while still stored has had no end, so its old claimants are
    // cancelled before the entry can be replaced. This comes before the enabled_ test, so it
    // happens while disabled too.
    if (touches_.count(id)) {
        dispatchTouchCancelled(id, location);
    }
    if (!enabled_) {
        return;
    }
    ActiveTouch active{Touch::create(id, location), {}};
    for (auto& base : listenersByPriority(EventListener::Type::TOUCH_ONE_BY_ONE)) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base.get());
        if (!isLive(*listener) || !listener->onTouchBegan) {
            continue;
        }
        EventTouch event;
        event.setCurrentTarget(listener->node_);
        // Keeps the node alive through the call, in case the callback lets go of its last other
        // reference.
        Ptr<Node> keepNode(listener->node_);
        auto began = listener->onTouchBegan; // the listener may drop its callbacks meanwhile
        // Claiming alone does not end the walk: unless the claimant swallows touches, listeners
        // below may claim the same touch as well. Stopping the event ends the walk whether or not
        // the touch was claimed.
        if (began(active.touch.get(), &event)) {
            active.claimants.push_back(Ptr<EventListenerTouchOneByOne>(listener));
            if (listener->isSwallowTouches()) {
                break;
            }
        }
        if (event.isStopped()) {
            break;
        }
    }
    // A touch nobody claimed is not stored, so its moves and end are ignored and
    // getActiveTouchCount leaves it out.
    if (!active.claimants.empty()) {
        touches_[id] = std::move(active);
    }
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 location) {
    deliverToClaimants(id, location, Phase::MOVED);
}

void EventDispatcher::dispatchTouchEnded(int id, Vec2 location) {
    deliverToClaimants(id, location, Phase::ENDED);
}

void EventDispatcher::dispatchTouchCancelled(int id, Vec2 location) {
    deliverToClaimants(id, location, Phase::CANCELLED);
}

void EventDispatcher::deliverToClaimants(int id, Vec2 location, Phase phase) {
    auto it = touches_.find(id);
    if (it == touches_.end()) {
        return;
    }
    // Works on a copy because a callback may begin, end or clear touches, which could destroy the
    // stored entry. The Touch itself is shared with that entry, so the new location carries over
    // to the next move.
    ActiveTouch active = it->second;
    if (phase != Phase::MOVED) {
        // The entry goes before the callbacks run, so the id is already free if one of them begins
        // a touch with it.
        touches_.erase(it);
    }
    active.touch->moveTo(location);
    for (auto& listener : active.claimants) {
        // enabled_ is not tested, so a listener disabled after claiming still gets its end or
        // cancel. Stopping the event has no effect here either: the remaining claimants are still
        // called.
        if (!listener->registered_ || !listener->node_ || !listener->node_->isRunning()) {
            continue;
        }
        std::function<void(Touch*, Event*)> callback;
        switch (phase) {
        case Phase::MOVED:
            callback = listener->onTouchMoved;
            break;
        case Phase::ENDED:
            callback = listener->onTouchEnded;
            break;
        case Phase::CANCELLED:
            callback = listener->onTouchCancelled;
            break;
        }
        if (callback) {
            Ptr<Node> keepNode(listener->node_);
            EventTouch event;
            event.setCurrentTarget(listener->node_);
            callback(active.touch.get(), &event);
        }
    }
}

void EventDispatcher::dispatchKeyPressed(EventKeyboard::KeyCode key, unsigned modifiers) {
    if (!enabled_) {
        return;
    }
    // One event serves the whole walk, with its target rewritten before each call, whereas touches
    // get a new event per listener.
    EventKeyboard event(key, true, modifiers);
    for (auto& base : listenersByPriority(EventListener::Type::KEYBOARD)) {
        auto* listener = static_cast<EventListenerKeyboard*>(base.get());
        if (isLive(*listener) && listener->onKeyPressed) {
            event.setCurrentTarget(listener->node_);
            Ptr<Node> keepNode(listener->node_);
            auto callback = listener->onKeyPressed;
            callback(key, &event);
            if (event.isStopped()) {
                break;
            }
        }
    }
}

void EventDispatcher::dispatchKeyReleased(EventKeyboard::KeyCode key, unsigned modifiers) {
    if (!enabled_) {
        return;
    }
    EventKeyboard event(key, false, modifiers);
    // The ranking is made anew for the release, so it may reach listeners that never heard the
    // press.
    for (auto& base : listenersByPriority(EventListener::Type::KEYBOARD)) {
        auto* listener = static_cast<EventListenerKeyboard*>(base.get());
        if (isLive(*listener) && listener->onKeyReleased) {
            event.setCurrentTarget(listener->node_);
            Ptr<Node> keepNode(listener->node_);
            auto callback = listener->onKeyReleased;
            callback(key, &event);
            if (event.isStopped()) {
                break;
            }
        }
    }
}

void EventDispatcher::dispatchMouseScroll(Vec2 location, float notches) {
    if (!enabled_) {
        return;
    }
    for (auto& base : listenersByPriority(EventListener::Type::MOUSE)) {
        auto* listener = static_cast<EventListenerMouse*>(base.get());
        if (isLive(*listener) && listener->onMouseScroll) {
            Ptr<Node> keepNode(listener->node_);
            auto callback = listener->onMouseScroll;
            // There is no Event here, so the return value is the way to end the walk.
            if (callback(location, notches)) {
                break;
            }
        }
    }
}

void EventDispatcher::dispatchMouseMove(Vec2 location) {
    if (!enabled_) {
        return;
    }
    for (auto& base : listenersByPriority(EventListener::Type::MOUSE)) {
        auto* listener = static_cast<EventListenerMouse*>(base.get());
        if (isLive(*listener) && listener->onMouseMove) {
            Ptr<Node> keepNode(listener->node_);
            auto callback = listener->onMouseMove;
            callback(location);
        }
    }
}

} // namespace rl
