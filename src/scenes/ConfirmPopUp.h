#pragma once

#include "scenes/PopUpLayer.h"

#include <string>

// A question over a game ("Resign this game?", "Red offers a draw"): the question and two
// buttons on a panel; it reports BTN_YES or BTN_NO, and BTN_NONE when closed by the back
// key (which the owner takes as no). The texts are English captions, translated here.
class ConfirmPopUp : public PopUpLayer {
public:
    static constexpr const char* kFrameImage = "popup_bg_50.png";
    static constexpr const char* kButtonImage = "button_frame_1.png";

    static rl::Ptr<ConfirmPopUp> create(const std::string& question, const std::string& yes,
                                        const std::string& no);
    ConfirmPopUp() = default;

    void loadLayer() override;

protected:
    ~ConfirmPopUp() override = default;

private:
    std::string question;
    std::string yes;
    std::string no;
};
