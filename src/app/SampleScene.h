#pragma once

#include "engine/Scene.h"

namespace rl::app {

// The scene the app opens until the game's start-up screens exist: a colour layer, a
// title label and a button that changes the label when pressed.
class SampleScene : public Scene {
public:
    static constexpr const char* kFont = "fonts/arial.ttf";
    static constexpr const char* kButtonImage = "button_frame_1.png";
    static constexpr const char* kButtonTitle = "Press me";
    static constexpr const char* kTitle = "Riverline";
    static constexpr const char* kPressedTitle = "Pressed";
    static constexpr Color4B kBackground{236, 222, 194, 255};

    static Ptr<SampleScene> create();
    bool init() override;
    int getPressCount() const { return presses_; }

private:
    int presses_ = 0;
};

} // namespace rl::app
