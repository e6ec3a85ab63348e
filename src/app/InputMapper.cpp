/*
 * Translates one SDL event at a time into dispatcher calls, in design coordinates for pointer
 * input. handle() switches on the event type: positions go through the toDesign_ callback, and
 * keys go through engineKey() and engineModifiers(). Two pieces of state last between events:
 * whether the left button is down, and which touch id a finger on the screen owns. Moves and
 * releases are matched against that state, so a press has to come through here first for its later
 * events to count as a touch.
 */
#include "app/InputMapper.h"

#include "engine/EventKeyboard.h"

#include <SDL.h>

namespace rl::app {

namespace {

bool isBackKey(SDL_Scancode code) {
    return code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_BACKSPACE ||
           code == SDL_SCANCODE_AC_BACK;
}

using Key = EventKeyboard::KeyCode;

// The engine's key for an SDL key: by the symbol for letters (so Ctrl+Z is where the
// keyboard layout prints Z), by position for the rest.
Key engineKey(const SDL_Keysym& key) {
    // Tested before the other keys, so Escape, Backspace and the Android key give KEY_BACK
    // whatever symbol the layout assigns to them.
    if (isBackKey(key.scancode)) {
        return Key::KEY_BACK;
    }
    // SDL's letter symbols are the lowercase ASCII codes, also with Shift held, so the cast to
    // char is exact and Shift shows up only in the modifier bits.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
        return EventKeyboard::letter(char(key.sym));
    }
    // SDL numbers the scancodes F1 to F12 consecutively: F3 lies 2 after F1, and adding 1 gives 3.
    if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F12) {
        return EventKeyboard::function(int(key.scancode - SDL_SCANCODE_F1) + 1);
    }
    switch (key.scancode) {
    case SDL_SCANCODE_LEFT:
        return Key::KEY_LEFT_ARROW;
    case SDL_SCANCODE_RIGHT:
        return Key::KEY_RIGHT_ARROW;
    case SDL_SCANCODE_UP:
        return Key::KEY_UP_ARROW;
    case SDL_SCANCODE_DOWN:
        return Key::KEY_DOWN_ARROW;
    case SDL_SCANCODE_HOME:
        return Key::KEY_HOME;
    case SDL_SCANCODE_END:
        return Key::KEY_END;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::KEY_ENTER;
    case SDL_SCANCODE_SPACE:
        return Key::KEY_SPACE;
    default:
        return Key::KEY_NONE;
    }
}

unsigned engineModifiers(Uint16 mod) {
    unsigned bits = EventKeyboard::MOD_NONE;
    // The KMOD_ masks cover the left and the right key, so either one sets the bit.
    if (mod & KMOD_CTRL) {
        bits |= EventKeyboard::MOD_CTRL;
    }
    if (mod & KMOD_SHIFT) {
        bits |= EventKeyboard::MOD_SHIFT;
    }
    if (mod & KMOD_ALT) {
        bits |= EventKeyboard::MOD_ALT;
    }
    return bits;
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
        // While the button is held, one motion is sent twice: first as a touch move for the drag,
        // then as a hover move.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            const Vec2 at = toDesign_(float(event.motion.x), float(event.motion.y));
            if (mouseDown_) {
                dispatcher.dispatchTouchMoved(kMouseTouch, at);
            }
            dispatcher.dispatchMouseMove(at);
        }
        return true;
    case SDL_MOUSEBUTTONUP:
        // A release without a press seen here, such as one that began outside the window, ends no
        // touch.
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
        // With flipped ("natural") scrolling SDL reports the opposite sign; negating it gives
        // listeners one direction to handle.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            notches = -notches;
        }
        // A purely horizontal scroll has a vertical amount of 0 and is swallowed here.
        if (notches != 0) {
            dispatcher.dispatchMouseScroll(toDesign_(float(x), float(y)), notches);
        }
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const Size window = windowSize_();
        // Finger positions run from 0 to 1: x = 0.5 in a window 400 points wide becomes 200 before
        // the conversion to design coordinates.
        const Vec2 at = toDesign_(event.tfinger.x * window.width, event.tfinger.y * window.height);
        const long long finger = static_cast<long long>(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            // A new contact takes a fresh id even if SDL reuses the finger's own id, so two
            // successive taps cannot be mistaken for one touch.
            fingers_[finger] = nextTouchId_++;
            dispatcher.dispatchTouchBegan(fingers_[finger], at);
            return true;
        }
        auto it = fingers_.find(finger);
        // A move or lift of a finger with no recorded press is consumed without a dispatch.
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
    case SDL_KEYDOWN: {
        // A held key repeats only the keys that step through something (the arrows).
        const Key key = engineKey(event.key.keysym);
        const bool steps = key == Key::KEY_LEFT_ARROW || key == Key::KEY_RIGHT_ARROW ||
                           key == Key::KEY_UP_ARROW || key == Key::KEY_DOWN_ARROW;
        if (key != Key::KEY_NONE && (!event.key.repeat || steps)) {
            dispatcher.dispatchKeyPressed(key, engineModifiers(event.key.keysym.mod));
        }
        return true;
    }
    case SDL_KEYUP: {
        const Key key = engineKey(event.key.keysym);
        if (key != Key::KEY_NONE) {
            dispatcher.dispatchKeyReleased(key, engineModifiers(event.key.keysym.mod));
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace rl::app
