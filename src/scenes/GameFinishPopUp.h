#pragma once

#include "scenes/PopUpLayer.h"

#include <string>

// The game-over pop-up: the result message and three buttons on a panel: Home (BTN_MENU),
// New Game (BTN_NEW_GAME) and Board (BTN_NONE), which only closes the panel so that the
// final position can be looked at; under the panel Review (BTN_REVIEW) closes it for a
// review of the game. It grows in and, when a button is tapped, swells, fades and reports
// the button.
class GameFinishPopUp : public PopUpLayer {
public:
    static constexpr const char* kFrameImage = "popup_bg_50.png";
    static constexpr const char* kButtonImage = "new_game_frame.png";
    static constexpr const char* kReviewImage = "button_frame_1.png";
    static constexpr const char* kReviewButtonName = "REVIEW_BUTTON";

    static rl::Ptr<GameFinishPopUp> create();
    GameFinishPopUp();

    void loadLayer() override;
    // The owner's result message (for example "You Win!", translated here) and the buttons.
    // Called once, right after creation.
    virtual void addInfo(const std::string& message);

    // "New Game" as two lines: the first space becomes a line break.
    static std::string twoLineTitle(std::string title);

protected:
    ~GameFinishPopUp() override;
};
