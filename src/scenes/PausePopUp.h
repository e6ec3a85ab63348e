#pragma once

#include "scenes/PopUpLayer.h"

// The pop-up the back key opens over a game: Resume, New Game, Setting and Menu on a tall
// panel over a dimmed screen, and below them Resign and Offer draw when the screen's game
// can end so. It shows and closes at once, without animation.
class PausePopUp : public PopUpLayer {
public:
    static constexpr const char* kFrameImage = "menu_frame_tall.png";
    static constexpr const char* kButtonImage = "button_frame_1.png";

    static rl::Ptr<PausePopUp> create(bool offersGameEnd = false);
    PausePopUp();

    void appear() override;
    // Closes at once; disappear(button) records the button first, as in every pop-up.
    void disappear() override;
    using PopUpLayer::disappear;
    void loadLayer() override;

protected:
    ~PausePopUp() override;

private:
    bool offersGameEnd = false;
};
