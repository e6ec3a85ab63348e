#pragma once

#include "scenes/PopUpLayer.h"

#include <string>

// A question before something that cannot be undone: a message and two buttons on the dark
// panel, over a dimmed screen. The yes button closes it with `yesButton` (BTN_NEW_GAME
// unless given: "Start a new game?"; BTN_YES for a resignation or a draw offer), the no
// button (and the owner's back key, through disappear()) with BTN_NONE. Both titles and
// the message are translated. Buttons are named "questionYes" and "questionNo".
class QuestionPopUp : public PopUpLayer {
public:
    static constexpr const char* kFrameImage = "popup_bg_50.png";
    static constexpr const char* kButtonImage = "button_frame_1.png";

    static rl::Ptr<QuestionPopUp> create(const std::string& message, const std::string& yes,
                                         const std::string& no,
                                         POPUP_BUTTON_TYPE yesButton = BTN_NEW_GAME);

    void loadLayer() override;

private:
    std::string message, yes, no;
    POPUP_BUTTON_TYPE yesButton = BTN_NEW_GAME;
};
