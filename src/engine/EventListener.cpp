#include "engine/EventListener.h"

namespace rl {

Ptr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return Ptr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
}

Ptr<EventListenerKeyboard> EventListenerKeyboard::create() {
    return Ptr<EventListenerKeyboard>(new EventListenerKeyboard());
}

} // namespace rl
