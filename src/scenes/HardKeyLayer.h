#pragma once

#include "engine/Node.h"
#include "scenes/GameDelegate.h"

#include <cstdint>

// The back-key component every screen adds as a child. The first back-key release calls
// onFirstKeyClick(); every further release while fewer than 60 frames have passed since that
// first press calls onDoubleKey(). A release at exactly frame 60 only re-arms the layer, and
// after frame 60 the layer re-arms by itself. The window is counted in frames (about one
// second at 60 frames per second), so it follows the game clock, not the wall.
class HardKeyLayer : public rl::Node {
public:
    static rl::Ptr<HardKeyLayer> create();
    // Convenience: a layer whose delegate is already set.
    static rl::Ptr<HardKeyLayer> create(GameDelegate* delegate);

    bool init() override;
    void update(float dt) override;

    virtual GameDelegate* getKeyDelegate() const { return keyDelegate; }
    virtual void setKeyDelegate(GameDelegate* value) { keyDelegate = value; }
    virtual bool getIsEnabledDoubleKey() const { return isEnabledDoubleKey; }
    virtual void setIsEnabledDoubleKey(bool value) { isEnabledDoubleKey = value; }

    uint64_t getFrameCount() const { return frameCount; }
    bool isReady() const { return ready; }

private:
    void onBackReleased();

    GameDelegate* keyDelegate = nullptr;
    uint64_t frameCount = 0;
    bool ready = true;
    // Kept for the accessor pair; set false at initialisation and read by nobody.
    bool isEnabledDoubleKey = false;
};
