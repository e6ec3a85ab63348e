#include "scenes/SceneFlow.h"

#include "data/UserModel.h"
#include "scenes/AILevelSettingScene.h"
#include "scenes/AITypeSettingScene.h"
#include "scenes/BoardSettingScene.h"
#include "scenes/ConfigForgoScene.h"
#include "scenes/EditorScene.h"
#include "scenes/ForgoScene.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MenuScene.h"
#include "scenes/PuzzleScene.h"
#include "scenes/MyGamesScene.h"
#include "scenes/PuzzleSelectScene.h"
#include "scenes/RecordScene.h"
#include "scenes/SettingScene.h"
#include "scenes/ThemeLoadingScene.h"

// A screen that does not exist yet answers nullptr; callers then stay where they are.
namespace scenes {

rl::Ptr<rl::Scene> createLoadingScene() {
    return LoadingScene::createScene();
}
rl::Ptr<rl::Scene> createMenuScene() {
    return MenuScene::createScene();
}
rl::Ptr<rl::Scene> createThemeLoadingScene() {
    return ThemeLoadingScene::createScene();
}
rl::Ptr<rl::Scene> createSceneForGameMode() {
    switch (UserModel::getInstance()->getGameMode()) {
    case MODE_SINGLE_PLAYER:
    case MODE_TWO_PLAYER:
        return createGameScene();
    case MODE_PUZZLE:
        return createPuzzleScene();
    case MODE_FORGO:
        // A saved handicap game resumes on the handicap screen; otherwise the set-up.
        if (!UserModel::getInstance()->getForgoGameStr().empty()) {
            return createForgoScene();
        }
        return createConfigForgoScene();
    }
    return nullptr;
}
rl::Ptr<rl::Scene> createGameScene() {
    return GameScene::createScene();
}
rl::Ptr<rl::Scene> createPuzzleScene() {
    return PuzzleScene::createScene();
}
rl::Ptr<rl::Scene> createForgoScene() {
    return ForgoScene::createScene();
}
rl::Ptr<rl::Scene> createSettingScene() {
    return SettingScene::createScene();
}
rl::Ptr<rl::Scene> createPuzzleSelectScene() {
    return PuzzleSelectScene::createScene();
}
rl::Ptr<rl::Scene> createConfigForgoScene() {
    return ConfigForgoScene::createScene();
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
rl::Ptr<rl::Scene> createRecordScene(const notation::GameRecord& record) {
    return RecordScene::createScene(record);
}
rl::Ptr<rl::Scene> createMyGamesScene() {
    return MyGamesScene::createScene();
}
rl::Ptr<rl::Scene> createEditorScene() {
    return EditorScene::createScene();
}

} // namespace scenes
