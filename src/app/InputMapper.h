#pragma once

#include "engine/EventDispatcher.h"
#include "engine/Types.h"

#include <functional>
#include <map>

union SDL_Event;

namespace rl::app {

// Turns the window's SDL input into the engine's input: the left mouse button and each
// finger become touches in design coordinates (the mouse is touch 0, fingers get ids from
// 1 on), and Escape, Backspace and the Android back key become the back key (code 6);
// letters, F1-F12, the arrows, Home, End, Enter and Space become the engine's keys with
// the Ctrl, Shift and Alt bits held. Every mouse motion is also a pointer move (hover).
// Mouse events that SDL synthesizes from touches are ignored, so a finger counts once.
class InputMapper {
public:
    // Window points (origin top-left) → design coordinates.
    using ToDesign = std::function<Vec2(float x, float y)>;
    // The window's size in points; finger positions arrive normalised to it.
    using WindowSize = std::function<Size()>;

    static constexpr int kMouseTouch = 0;

    InputMapper(ToDesign toDesign, WindowSize windowSize);

    // Dispatches the event when it is input; false for any other event.
    bool handle(const SDL_Event& event, EventDispatcher& dispatcher);

private:
    ToDesign toDesign_;
    WindowSize windowSize_;
    bool mouseDown_ = false;
    std::map<long long, int> fingers_; // SDL finger id → touch id
    int nextTouchId_ = 1;
};

} // namespace rl::app
