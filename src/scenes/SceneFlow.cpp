#include "scenes/SceneFlow.h"

#include "data/UserModel.h"

#include "scenes/AILevelSettingScene.h"
#include "scenes/AITypeSettingScene.h"
#include "scenes/BoardSettingScene.h"
#include "scenes/PuzzleScene.h"
#include "scenes/PuzzleSelectScene.h"
#include "scenes/SettingScene.h"

// A screen that does not exist yet answers nullptr; callers then stay where they are.
namespace scenes {

rl::Ptr<rl::Scene> createLoadingScene() {
    return nullptr;
}
rl::Ptr<rl::Scene> createMenuScene() {
    return nullptr;
}
rl::Ptr<rl::Scene> createThemeLoadingScene() {
    return nullptr;
}
rl::Ptr<rl::Scene> createSceneForGameMode() {
    if (UserModel::getInstance()->getGameMode() == MODE_PUZZLE) {
        return PuzzleScene::createScene();
    }
    return nullptr;
}
rl::Ptr<rl::Scene> createSettingScene() {
    return SettingScene::createScene();
}
rl::Ptr<rl::Scene> createPuzzleSelectScene() {
    return PuzzleSelectScene::createScene();
}
rl::Ptr<rl::Scene> createConfigForgoScene() {
    return nullptr;
}
rl::Ptr<rl::Scene> createAILevelSettingScene() {
    return AILevelSettingScene::createScene();
}
rl::Ptr<rl::Scene> createAITypeSettingScene() {
    return AITypeSettingScene::createScene();
}
rl::Ptr<rl::Scene> createBoardSettingScene() {
    return BoardSettingScene::createScene();
}

} // namespace scenes
