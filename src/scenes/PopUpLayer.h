#pragma once

#include "engine/Node.h"
#include "scenes/PopUpDelegate.h"

namespace rl {
class Button;
class Sprite;
} // namespace rl

// A modal panel over a screen, the base of the pause and game-over pop-ups. It covers the
// visible area and scales about its centre: appear() grows it from nothing (a touch meanwhile
// ends the growing at once, so it meets the buttons at their full size), disappear() lets
// it swell and fade, then reports the chosen button to its delegate and removes itself from
// its parent. The owner keeps no pointer to it.
class PopUpLayer : public rl::Node {
public:
    static constexpr const char* kFont = "fonts/UTM_Rockwell.ttf";
    // The opening animation's action tag, and the node that ends it on a touch.
    static constexpr int kAppearTag = 0x5e70;
    static constexpr const char* kAppearGuardName = "appearGuard";

    bool init() override;

    virtual void appear();
    virtual void disappear();
    virtual void disappear(POPUP_BUTTON_TYPE button);
    virtual void loadLayer() = 0;

    virtual PopUpDelegate* getPopUpDelegate() const { return popUpDelegate; }
    virtual void setPopUpDelegate(PopUpDelegate* value) { popUpDelegate = value; }
    virtual POPUP_TYPE getType() const { return type; }
    virtual void setType(POPUP_TYPE value) { type = value; }
    virtual POPUP_BUTTON_TYPE getSelectBtnType() const { return selectBtnType; }
    virtual void setSelectBtnType(POPUP_BUTTON_TYPE value) { selectBtnType = value; }

    rl::Sprite* getFrameImage() const { return frameImage; }
    // True once a closing has begun; further closings are ignored, so the owner hears of
    // exactly one.
    bool isClosing() const { return closing; }

protected:
    // A touch during the opening animation ends it first (see appear()).
    void finishAppearingOnTouch();
    // Tells the delegate and removes the pop-up; the end of every closing.
    void finishClosing();
    // The full-screen button that takes every touch the panel does not, so nothing behind
    // the pop-up can be touched.
    void addCoverButton();
    // A white, centred button title in the pop-up font, fitted to 0.9 × the button's width.
    static void styleTitle(rl::Button* button, const std::string& text, float fontSize);

    PopUpDelegate* popUpDelegate = nullptr;
    POPUP_TYPE type = POPUP_COMMON;
    POPUP_BUTTON_TYPE selectBtnType = BTN_NONE;
    rl::Size visibleSize;
    rl::Sprite* frameImage = nullptr;
    bool closing = false;
};
