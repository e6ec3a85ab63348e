#pragma once

// What a screen does with the back key. Every screen implements it and hands itself to its
// HardKeyLayer, which tells a first press from a quick second one. Not owned by the layer.
class GameDelegate {
public:
    virtual ~GameDelegate() = default;
    virtual void onFirstKeyClick() = 0;
    virtual void onDoubleKey() = 0;
};
