#pragma once

#include "engine/Scene.h"
#include "scenes/LoadingLayer.h"

class UserModel;

// The screen between the menu and a game: once it is the active screen it preloads the
// chosen theme's board, pieces, suggestions and check effect on two chains, then replaces
// itself with the screen of the user model's game mode.
class ThemeLoadingScene : public LoadingLayer {
public:
    static rl::Ptr<rl::Scene> createScene();
    // The 35 images of theme `boardType`, in loading order.
    static std::vector<std::string> themeImages(int boardType);

    bool init() override;
    void onEnterTransitionDidFinish() override;

protected:
    void onAllImagesLoaded() override;
    virtual void onFinishLoadingImage();

private:
    UserModel* userModel = nullptr;
    bool loadingStarted = false;
};
