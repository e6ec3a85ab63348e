#pragma once

#include "HeadlessApp.h"
#include "data/UserModel.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace settingtest {

// The settings screens on the headless app: the shipped content database with its texts,
// the shared user model as stored (a fresh install: no game waiting, sound on), and the
// model back to a fresh install's settings afterwards.
class SettingScreenTest : public ::testing::Test {
protected:
    SettingScreenTest();
    ~SettingScreenTest() override;

    UserModel* model() const { return UserModel::getInstance(); }

    // Runs `scene` (the only screen) and returns its layer of type T.
    template <class T> T* run(rl::Ptr<rl::Scene> scene) {
        app.runScene(scene);
        return layerOf<T>();
    }
    // Pushes `scene` over the running one and returns its layer once it shows.
    template <class T> T* push(rl::Ptr<rl::Scene> scene) {
        app.director()->pushScene(scene);
        app.frames(1);
        return layerOf<T>();
    }
    // The layer of type T in the running screen, or null.
    template <class T> T* layerOf() const {
        for (rl::Node* child : app.scene()->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }

    // Analytics events sent since the last call, in order.
    std::vector<std::string> takeEvents();
    // The stored user-data document, as the next launch reads it.
    std::string storedDocument() const;
    // As a new process over the same data folder: the model reloaded from storage.
    void relaunch();

    rl::test::HeadlessApp app;
};

} // namespace settingtest
