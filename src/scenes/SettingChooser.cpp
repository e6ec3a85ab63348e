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
    if (byButton) {
        XQLOG("backBtn");
    }
    model->commitSetting();
    rl::Director::getInstance()->popScene();
}

void SettingChooser::onFirstKeyClick() {
    leave(false);
}
