#include "app/InputMapper.h"

#include "engine/EventKeyboard.h"

#include <SDL.h>

namespace rl::app {

namespace {

bool isBackKey(SDL_Scancode code) {
    return code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_BACKSPACE ||
           code == SDL_SCANCODE_AC_BACK;
}

// The keys of a game under review, sent on key down (repeating while held), and the
// clipboard's Ctrl+C, Ctrl+Shift+C and Ctrl+V.
EventKeyboard::KeyCode reviewKey(SDL_Scancode code, Uint16 modifiers) {
    if ((modifiers & KMOD_CTRL) != 0) {
        if (code == SDL_SCANCODE_C) {
            return (modifiers & KMOD_SHIFT) != 0 ? EventKeyboard::KeyCode::KEY_COPY_POSITION
                                                 : EventKeyboard::KeyCode::KEY_COPY;
        }
        if (code == SDL_SCANCODE_V) {
            return EventKeyboard::KeyCode::KEY_PASTE;
        }
        return EventKeyboard::KeyCode::KEY_NONE;
    }
    switch (code) {
    case SDL_SCANCODE_LEFT:
        return EventKeyboard::KeyCode::KEY_LEFT_ARROW;
    case SDL_SCANCODE_RIGHT:
        return EventKeyboard::KeyCode::KEY_RIGHT_ARROW;
    case SDL_SCANCODE_HOME:
        return EventKeyboard::KeyCode::KEY_HOME;
    case SDL_SCANCODE_END:
        return EventKeyboard::KeyCode::KEY_END;
    case SDL_SCANCODE_F:
        return EventKeyboard::KeyCode::KEY_FLIP;
    default:
        return EventKeyboard::KeyCode::KEY_NONE;
    }
}

} // namespace

InputMapper::InputMapper(ToDesign toDesign, WindowSize windowSize)
    : toDesign_(std::move(toDesign)), windowSize_(std::move(windowSize)) {}

bool InputMapper::handle(const SDL_Event& event, EventDispatcher& dispatcher) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            mouseDown_ = true;
            dispatcher.dispatchTouchBegan(kMouseTouch,
                                          toDesign_(float(event.button.x), float(event.button.y)));
        }
        return true;
    case SDL_MOUSEMOTION:
        if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
            dispatcher.dispatchTouchMoved(kMouseTouch,
                                          toDesign_(float(event.motion.x), float(event.motion.y)));
        }
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && mouseDown_ &&
            event.button.which != SDL_TOUCH_MOUSEID) {
            mouseDown_ = false;
            dispatcher.dispatchTouchEnded(kMouseTouch,
                                          toDesign_(float(event.button.x), float(event.button.y)));
        }
        return true;
    case SDL_MOUSEWHEEL: {
        // Where the pointer is: the event says so since SDL 2.26, older ones are asked.
        int x = 0, y = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
        x = event.wheel.mouseX;
        y = event.wheel.mouseY;
#else
        SDL_GetMouseState(&x, &y);
#endif
        float notches = event.wheel.preciseY;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            notches = -notches;
        }
        if (notches != 0) {
            dispatcher.dispatchMouseScroll(toDesign_(float(x), float(y)), notches);
        }
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const Size window = windowSize_();
        const Vec2 at = toDesign_(event.tfinger.x * window.width, event.tfinger.y * window.height);
        const long long finger = static_cast<long long>(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            fingers_[finger] = nextTouchId_++;
            dispatcher.dispatchTouchBegan(fingers_[finger], at);
            return true;
        }
        auto it = fingers_.find(finger);
        if (it == fingers_.end()) {
            return true;
        }
        if (event.type == SDL_FINGERMOTION) {
            dispatcher.dispatchTouchMoved(it->second, at);
        } else {
            dispatcher.dispatchTouchEnded(it->second, at);
            fingers_.erase(it);
        }
        return true;
    }
    case SDL_KEYDOWN:
        if (isBackKey(event.key.keysym.scancode) && !event.key.repeat) {
            dispatcher.dispatchKeyPressed(EventKeyboard::KeyCode::KEY_BACK);
        } else if (const auto key = reviewKey(event.key.keysym.scancode, event.key.keysym.mod);
                   key != EventKeyboard::KeyCode::KEY_NONE) {
            // Held arrows step on; a held Ctrl+V opens one game, not one per repeat.
            const bool clipboardKey = key == EventKeyboard::KeyCode::KEY_COPY ||
                                      key == EventKeyboard::KeyCode::KEY_COPY_POSITION ||
                                      key == EventKeyboard::KeyCode::KEY_PASTE ||
                                      key == EventKeyboard::KeyCode::KEY_FLIP;
            if (!clipboardKey || !event.key.repeat) {
                dispatcher.dispatchKeyPressed(key);
            }
        }
        return true;
    case SDL_KEYUP:
        if (isBackKey(event.key.keysym.scancode)) {
            dispatcher.dispatchKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
        }
        return true;
    default:
        return false;
    }
}

} // namespace rl::app
