#pragma once

#include "engine/LayerColor.h"
#include "scenes/GameDelegate.h"

#include <string>
#include <vector>

namespace rl {
class Label;
class Texture;
} // namespace rl

// What the two loading screens share: the layout (sea-green background, the crane, a
// "Loading" label whose dots grow every 0.2 s) and the two-chain preload. The image list is
// loaded two at a time through the texture cache: one chain walks the even indices, the
// other the odd ones, each starting the next image of its parity when the previous one
// completes. Completions run on the main thread, so the chains need no lock. A missing image
// completes like any other (with no texture), so both chains always finish.
//
// The back key: one press does nothing, a quick double press ends the app.
class LoadingLayer : public rl::LayerColor, public GameDelegate {
public:
    static constexpr rl::Color4B kBackground{156, 204, 201, 255};
    static constexpr const char* kFont = "fonts/Vbutlong.ttf";
    static constexpr const char* kLabelText = "Loading";

    bool init() override;

    void onFirstKeyClick() override {}
    void onDoubleKey() override;

    const std::vector<std::string>& getImageNames() const { return imageNames; }
    bool isEvenChainDone() const { return evenDone; }
    bool isOddChainDone() const { return oddDone; }
    rl::Label* getLoadingLabel() const { return loadingLabel; }

protected:
    virtual void loadLayer();
    // Starts both chains (images 0 and 1).
    virtual void loadImages();
    // One completion: start the next image of the same parity, or finish the chain.
    virtual void imageLoadedConcurrently(rl::Texture* texture, int index);
    // Both chains have finished.
    virtual void onAllImagesLoaded() = 0;

    void loadImage(int index);

    rl::Size visibleSize;
    std::vector<std::string> imageNames;
    int numberOfImages = 0;
    bool evenDone = false;
    bool oddDone = false;
    rl::Label* loadingLabel = nullptr;
    int ticks = 0;
};
