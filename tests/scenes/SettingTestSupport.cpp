#include "SettingTestSupport.h"

#include "data/SQLiteHelper.h"
#include "engine/UserDefault.h"

namespace settingtest {

namespace {

constexpr std::string_view kEventPrefix = "analytics: ";

void resetModel() {
    UserModel* model = UserModel::getInstance();
    model->loadSetting();
    model->setIsGameSceneWaiting(false);
    model->setGameMode(MODE_SINGLE_PLAYER);
    model->applySetting();
}

} // namespace

SettingScreenTest::SettingScreenTest() {
    SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
    SQLiteHelper::getInstance()->getLanguageData();
    resetModel();
    app.logs().clear();
}

std::vector<std::string> SettingScreenTest::takeEvents() {
    std::vector<std::string> events;
    for (const std::string& line : app.logs().lines()) {
        if (line.starts_with(kEventPrefix)) {
            events.push_back(line.substr(kEventPrefix.size()));
        }
    }
    app.logs().clear();
    return events;
}

std::string SettingScreenTest::storedDocument() const {
    return rl::UserDefault::getInstance()->getStringForKey("SAVE_DATA");
}

void SettingScreenTest::relaunch() {
    app.relaunch();
    resetModel();
}

} // namespace settingtest
