/*
 * Opens a chooser and closes it once. init sets the model before the subclass builds its rows in
 * loadLayer, and the back button and the back key both end in leave.
 */
#include "scenes/SettingChooser.h"

#include "data/UserModel.h"
#include "engine/Director.h"
#include "log/Log.h"

bool SettingChooser::init() {
    if (!initWithColor(rl::Color4B::WHITE)) {
        return false;
    }
    model = UserModel::getInstance();
    loadLayer();
    return true;
}

scenes::setting::Frame SettingChooser::addFrame() {
    return scenes::setting::addFrame(this, this, [this] { leave(true); });
}

void SettingChooser::leave(bool byButton) {
    if (leaving) {
        return;
    }
    leaving = true;
    // Runs before the commit, so a model change made by an override is stored too.
    onLeaving(byButton);
    model->commitSetting();
    rl::Director::getInstance()->popScene();
}

void SettingChooser::onLeaving(bool byButton) {
    if (byButton) {
        XQLOG("backBtn");
    }
}

void SettingChooser::onFirstKeyClick() {
    leave(false);
}
