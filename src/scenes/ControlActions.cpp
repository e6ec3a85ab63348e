/*
 * Ties button releases to actions and passes analytics events to PluginHelper. makeTextButton()
 * attaches its action through onRelease(), so its buttons obey the same release rule as the
 * others.
 */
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

rl::Ptr<rl::Button> makeTextButton(const std::string& title, float fontSize,
                                   std::function<void()> action, float titleWidthShare) {
    auto button = rl::Button::create("button_frame_1.png");
    button->setTitleFontName("fonts/UTM_Rockwell.ttf");
    button->setTitleFontSize(fontSize);
    button->setTitleColor(rl::Color3B::WHITE);
    // The share is taken of the image's content width: 0.8 of a 400 wide image limits the title to
    // 320. Zero, the default, sets no limit.
    if (titleWidthShare > 0) {
        button->setTitleMaxWidth(titleWidthShare * button->getContentSize().width);
    }
    button->setTitleText(title);
    onRelease(button.get(), std::move(action));
    return button;
}

void logEvent(const std::string& name) {
    PluginHelper::getInstance()->logFireBaseEvent(name);
}

} // namespace scenes
