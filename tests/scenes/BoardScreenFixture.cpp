/*
 * Prepares the process-wide objects that content-screen tests share and settles them afterwards.
 * Set-up opens the database before a screen can query it; tear-down resets the Director first,
 * since waiting for workers makes sense once the screens that use them are gone.
 */
#include "BoardScreenFixture.h"

#include "ai/AIRobot.h"
#include "ai/xqwlight/AI_XQWLight.h"
#include "data/SQLiteHelper.h"
#include "game/PuzzleProgress.h"
#include "platform/PluginHelper.h"

#include <algorithm>

namespace rl::test {

void ContentSceneTest::SetUp() {
    SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
    PluginHelper::getInstance()->reset();
    model = UserModel::getInstance();
    model->setIsFirstOpen(false);
}

void ContentSceneTest::TearDown() {
    Director::getInstance()->reset();
    AIRobot::waitForAllWorkers();
    puzzleprogress::waitForFetchesAhead();
}

void ContentSceneTest::useXQWLight() {
    AI_XQWLight::setAssetLookup([](const std::string& name) {
        return FileUtils::getInstance()->fullPathForFilename(name);
    });
    model->setAIName("XQWLight");
}

bool ContentSceneTest::sent(const std::string& event) {
    // The comparison is on the full event name, and the order of events does not matter.
    const auto& events = PluginHelper::getInstance()->getEvents();
    return std::find(events.begin(), events.end(), event) != events.end();
}

} // namespace rl::test
