/*
 * Puts the process-wide model, the recorded events and the logs into a known state around each
 * settings test. Setup loads the settings from storage, while teardown overwrites the model with
 * the defaults, whatever the test has stored.
 */
#include "SettingTestSupport.h"

#include "data/SQLiteHelper.h"
#include "data/UserDataController.h"
#include "engine/UserDefault.h"
#include "platform/PluginHelper.h"

namespace settingtest {

namespace {

// Other suites share the process-wide model and expect a fresh install's settings.
void resetToDefaults() {
    UserModel* model = UserModel::getInstance();
    UserDataController* store = UserDataController::getInstace();
    // Parses the default document instead of loading the stored one, which may hold this test's
    // choices.
    store->parseUserData(model, store->getDefaultUserData());
    model->setIsGameSceneWaiting(false);
    model->setGameMode(MODE_SINGLE_PLAYER);
    model->applySetting();
    PluginHelper::getInstance()->reset();
}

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
    PluginHelper::getInstance()->reset();
    // Comes last, so log lines written by the setup itself are not counted by a test.
    app.logs().clear();
}

SettingScreenTest::~SettingScreenTest() {
    resetToDefaults();
}

std::vector<std::string> SettingScreenTest::takeEvents() {
    std::vector<std::string> events = PluginHelper::getInstance()->getEvents();
    PluginHelper::getInstance()->reset();
    app.logs().clear();
    return events;
}

std::string SettingScreenTest::storedDocument() const {
    return rl::UserDefault::getInstance()->getStringForKey("SAVE_DATA");
}

void SettingScreenTest::relaunch() {
    // The app restarts first; the model is then reloaded from what it kept.
    app.relaunch();
    resetModel();
}

} // namespace settingtest
