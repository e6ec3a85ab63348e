#pragma once

#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "scenes/GameDelegate.h"
#include "scenes/SettingFrame.h"

class UserModel;

// A chooser pushed over the settings screen or a game screen (the AI level, AI engine and
// board theme choosers): the settings frame on white, picks that go into the user model at once,
// and one way back — the back button or the back key — that stores the model and pops back to the
// screen underneath. Main thread only.
class SettingChooser : public rl::LayerColor, public GameDelegate {
public:
    bool init() override;
    // Builds the chooser's own rows on the frame's panel.
    virtual void loadLayer() = 0;
    // Stores the model and pops back, once.
    void leave(bool byButton);

    // A single back press leaves as the back button does; a quick second one does nothing.
    void onFirstKeyClick() override;
    void onDoubleKey() override {}

protected:
    // A new screen holding one chooser of type S; the caller pushes it. Null when the
    // chooser cannot be built.
    template <class S> static rl::Ptr<rl::Scene> sceneHolding() {
        auto scene = rl::Scene::create();
        auto layer = rl::makeRef<S>();
        if (!layer->init()) {
            return nullptr;
        }
        scene->addChild(layer);
        return scene;
    }

    // The frame, its back button leaving the chooser.
    scenes::setting::Frame addFrame();
    // Runs once as the chooser leaves, before the model is stored: logs a back-button
    // release.
    virtual void onLeaving(bool byButton);

    UserModel* model = nullptr;

private:
    // Set by the first leave(): a second one in the same frame would pop a second screen.
    bool leaving = false;
};
