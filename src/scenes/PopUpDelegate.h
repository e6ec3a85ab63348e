#pragma once

#include <cstdint>

// The kind of a pop-up: every pop-up of the game reports POPUP_COMMON.
enum POPUP_TYPE : int32_t {
    POPUP_COMMON = 1,
};

// The button that closed a pop-up. BTN_NONE: closed without a choice (the back key).
enum POPUP_BUTTON_TYPE : int32_t {
    BTN_NONE = 0,
    BTN_RESUME = 1,
    BTN_NEW_GAME = 2,
    BTN_MENU = 3,
    BTN_SETTING = 4,
    BTN_RESIGN = 5,
    BTN_OFFER_DRAW = 6,
    BTN_YES = 7, // a question's yes (or accept) to a resignation or a draw offer
    BTN_REVIEW = 8, // the game-over pop-up's review of the finished game
};

// The owner of a pop-up learns through this which button closed it; the owner decides what
// each button means. Called once per closing, on the main thread, just before the pop-up
// removes itself. Not owned by the pop-up.
class PopUpDelegate {
public:
    virtual ~PopUpDelegate() = default;
    virtual void onPopUpClose(POPUP_TYPE type, POPUP_BUTTON_TYPE button) = 0;
};
