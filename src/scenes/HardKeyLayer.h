#pragma once

#include "engine/Node.h"
#include "scenes/GameDelegate.h"

// The back-key component every screen adds as a child. The first back-key release calls
// onFirstKeyClick(); every further release while less than one second of game time (60
// frames at the frame interval) has passed since that first press calls onDoubleKey(). A
// release at exactly one second only re-arms the layer, and after it the layer re-arms by
// itself. The window is measured on the game clock (Director::getTotalTime), not the wall,
// and needs no per-frame update, so a screen at rest can sleep.
class HardKeyLayer : public rl::Node {
public:
    static rl::Ptr<HardKeyLayer> create();
    // Convenience: a layer whose delegate is already set.
    static rl::Ptr<HardKeyLayer> create(GameDelegate* delegate);

    bool init() override;

    virtual GameDelegate* getKeyDelegate() const { return keyDelegate; }
    virtual void setKeyDelegate(GameDelegate* value) { keyDelegate = value; }
    virtual bool getIsEnabledDoubleKey() const { return isEnabledDoubleKey; }
    virtual void setIsEnabledDoubleKey(bool value) { isEnabledDoubleKey = value; }

    // Whether the next release counts as a first press.
    bool isReady() const;

private:
    void onBackReleased();
    // Game seconds since the first press.
    double sinceFirstPress() const;

    GameDelegate* keyDelegate = nullptr;
    double firstPressTime = 0;
    bool ready = true;
    // Kept for the accessor pair; set false at initialisation and read by nobody.
    bool isEnabledDoubleKey = false;
};
