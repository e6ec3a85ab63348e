#include "scenes/ControlActions.h"

#include "platform/PluginHelper.h"

namespace scenes {

void onRelease(rl::Button* button, std::function<void()> action) {
    button->addTouchEventListener([action = std::move(action)](rl::Ref*, rl::TouchEventType type) {
        if (type == rl::TouchEventType::ENDED || type == rl::TouchEventType::CANCELED) {
            action();
        }
    });
}

void logEvent(const std::string& name) {
    PluginHelper::getInstance()->logFireBaseEvent(name);
}

} // namespace scenes
