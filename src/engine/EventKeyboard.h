#pragma once

#include "engine/Event.h"

namespace rl {

class EventKeyboard : public Event {
public:
    // Only the keys the game reacts to. KEY_BACK is the Android back key, Escape and
    // Backspace.
    enum class KeyCode {
        KEY_NONE = 0,
        KEY_BACK = 6,
        KEY_MENU = 15,
        KEY_ENTER = 35,
        KEY_SPACE = 59,
        // Stepping through a game under review.
        KEY_HOME = 76,
        KEY_END = 77,
        KEY_LEFT_ARROW = 26,
        KEY_RIGHT_ARROW = 27,
        // Ctrl+C, Ctrl+Shift+C and Ctrl+V: the game, the position, a game to open.
        KEY_COPY = 200,
        KEY_COPY_POSITION = 201,
        KEY_PASTE = 202,
        // F: the board turned round.
        KEY_FLIP = 203,
    };

    EventKeyboard(KeyCode key, bool pressed)
        : Event(Type::KEYBOARD), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

} // namespace rl
