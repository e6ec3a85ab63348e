#pragma once

#include "engine/Event.h"

namespace rl {

class EventKeyboard : public Event {
public:
    // The keys the game reacts to. KEY_BACK is the Android back key, Escape and Backspace.
    // Letters, function keys and the navigation keys are there for the desktop's shortcuts.
    enum class KeyCode {
        KEY_NONE = 0,
        KEY_BACK = 6,
        KEY_MENU = 15,
        KEY_ENTER = 35,
        KEY_SPACE = 59,
        KEY_LEFT_ARROW = 26,
        KEY_RIGHT_ARROW = 27,
        KEY_UP_ARROW = 28,
        KEY_DOWN_ARROW = 29,
        KEY_HOME = 30,
        KEY_END = 31,
        KEY_F1 = 47, // KEY_F1 + n - 1 is Fn, up to F12
        KEY_A = 124, // KEY_A + n is the n-th letter, up to Z
        KEY_H = 131, // the hint key, named for the screens that ask for a hint
    };
    // Modifier keys held with a key, as bits.
    enum Modifier : unsigned { MOD_NONE = 0, MOD_CTRL = 1, MOD_SHIFT = 2, MOD_ALT = 4 };

    // The letter key of 'a'..'z' (either case); KEY_NONE for any other character.
    static KeyCode letter(char c) {
        const char lower = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        return lower >= 'a' && lower <= 'z'
                   ? static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (lower - 'a'))
                   : KeyCode::KEY_NONE;
    }
    // Function key Fn for n in 1..12; KEY_NONE otherwise.
    static KeyCode function(int n) {
        return n >= 1 && n <= 12 ? static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_F1) + n - 1)
                                 : KeyCode::KEY_NONE;
    }

    EventKeyboard(KeyCode key, bool pressed, unsigned modifiers = MOD_NONE)
        : Event(Type::KEYBOARD), key_(key), pressed_(pressed), modifiers_(modifiers) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }
    unsigned getModifiers() const { return modifiers_; }

private:
    KeyCode key_;
    bool pressed_;
    unsigned modifiers_;
};

} // namespace rl
