/*
 * Creates the three kinds of listener, each through its own static create because the constructors
 * are private; a new listener is not yet registered.
 */
#include "engine/EventListener.h"

namespace rl {

Ptr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return Ptr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
}

Ptr<EventListenerKeyboard> EventListenerKeyboard::create() {
    return Ptr<EventListenerKeyboard>(new EventListenerKeyboard());
}

Ptr<EventListenerMouse> EventListenerMouse::create() {
    return Ptr<EventListenerMouse>(new EventListenerMouse());
}

} // namespace rl
