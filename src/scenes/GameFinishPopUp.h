#pragma once

#include "scenes/PopUpLayer.h"

#include <string>

// The game-over pop-up: the result message, a New Game button on a panel and a Review
// button under it. It grows in and, when a button is tapped, swells, fades and reports
// BTN_NEW_GAME or BTN_REVIEW.
class GameFinishPopUp : public PopUpLayer {
public:
    static constexpr const char* kFrameImage = "popup_bg_50.png";
    static constexpr const char* kButtonImage = "new_game_frame.png";
    static constexpr const char* kReviewImage = "button_frame_1.png";
    static constexpr const char* kReviewButtonName = "REVIEW_BUTTON";

    static rl::Ptr<GameFinishPopUp> create();
    GameFinishPopUp();

    void loadLayer() override;
    // The owner's result message (for example "You Win!", translated here) and the button.
    // Called once, right after creation.
    virtual void addInfo(const std::string& message);

    // "New Game" as two lines: the first space becomes a line break.
    static std::string twoLineTitle(std::string title);

protected:
    ~GameFinishPopUp() override;
};
