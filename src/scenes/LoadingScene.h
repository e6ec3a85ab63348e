#pragma once

#include "engine/Scene.h"
#include "scenes/LoadingLayer.h"

// The start-up screen. It preloads the shared images on two chains, opens the content
// database and starts the host's plug-ins when image 2 arrives, preloads the five sounds once
// both chains are done, and on the next frame loads the interface texts and replaces itself
// with the main menu.
class LoadingScene : public LoadingLayer {
public:
    static rl::Ptr<rl::Scene> createScene();
    static const std::vector<std::string>& preloadImages();
    static const std::vector<std::string>& preloadSounds();

    bool init() override;
    void update(float dt) override;

    bool isReady() const { return ready; }

protected:
    void imageLoadedConcurrently(rl::Texture* texture, int index) override;
    void onAllImagesLoaded() override;
    void loadSound();

private:
    bool ready = false;
};
