/*
 * Pairs the screens with the layout they are built in. Most functions hand a screen's createScene
 * to column or wide, and both run it through built, which sets the director's build layout for the
 * length of that call. createSceneForGameMode chooses among the play screens by what the user
 * model holds. The column flag that built leaves on a scene is read again by
 * reopenRunningBoardScreen, to pass over screens that are not boards over the whole view.
 */
#include "scenes/SceneFlow.h"

#include "engine/Director.h"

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
#include "scenes/PlayScene.h"
#include "scenes/PuzzleScene.h"
#include "scenes/MyGamesScene.h"
#include "scenes/PuzzleSelectScene.h"
#include "scenes/RecordScene.h"
#include "scenes/SettingScene.h"
#include "scenes/ThemeLoadingScene.h"

// A screen that does not exist yet answers nullptr; callers then stay where they are.
namespace scenes {

namespace {

// Builds a screen in its layout: the screens with a board over the whole view (in a
// landscape window, the board beside a side panel), every other screen in the design-width
// column, centred.
template <class Build>
rl::Ptr<rl::Scene> built(rl::Director::BuildLayout layout, Build build) {
    // The layout travels through the director because the build functions take no arguments. It
    // goes back to None right after the build, also when the build gave null, so that it does not
    // carry over to a scene made later.
    auto* director = rl::Director::getInstance();
    director->setBuildLayout(layout);
    rl::Ptr<rl::Scene> scene = build();
    director->setBuildLayout(rl::Director::BuildLayout::None);
    // A null scene passes straight through to the caller. Only a column scene is flagged and
    // placed; a wide one is returned as its build left it.
    if (scene && layout == rl::Director::BuildLayout::Column) {
        scene->setColumnLayout(true);
        director->placeColumn(scene.get());
    }
    return scene;
}

// Takes a plain function pointer, so only a static createScene without arguments fits.
rl::Ptr<rl::Scene> column(rl::Ptr<rl::Scene> (*build)()) {
    return built(rl::Director::BuildLayout::Column, build);
}

rl::Ptr<rl::Scene> wide(rl::Ptr<rl::Scene> (*build)()) {
    return built(rl::Director::BuildLayout::Wide, build);
}

} // namespace

rl::Ptr<rl::Scene> createLoadingScene() {
    return column(&LoadingScene::createScene);
}
rl::Ptr<rl::Scene> createMenuScene() {
    return column(&MenuScene::createScene);
}
rl::Ptr<rl::Scene> createThemeLoadingScene() {
    return column(&ThemeLoadingScene::createScene);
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
    // Reached when the stored mode is none of the cases above.
    return nullptr;
}
rl::Ptr<rl::Scene> createGameScene() {
    return wide(&GameScene::createScene);
}
rl::Ptr<rl::Scene> createPuzzleScene() {
    return wide(&PuzzleScene::createScene);
}
rl::Ptr<rl::Scene> createForgoScene() {
    return wide(&ForgoScene::createScene);
}
rl::Ptr<rl::Scene> createSettingScene() {
    return column(&SettingScene::createScene);
}
rl::Ptr<rl::Scene> createPuzzleSelectScene() {
    return column(&PuzzleSelectScene::createScene);
}
rl::Ptr<rl::Scene> createConfigForgoScene() {
    return column(&ConfigForgoScene::createScene);
}
rl::Ptr<rl::Scene> createAILevelSettingScene() {
    return column(&AILevelSettingScene::createScene);
}
rl::Ptr<rl::Scene> createAITypeSettingScene() {
    return column(&AITypeSettingScene::createScene);
}
rl::Ptr<rl::Scene> createBoardSettingScene() {
    return column(&BoardSettingScene::createScene);
}
// The record has to be passed on, which the pointer type of column and wide does not allow. No
// build layout is set here and the scene is not flagged as a column.
rl::Ptr<rl::Scene> createRecordScene(const notation::GameRecord& record) {
    return RecordScene::createScene(record);
}
rl::Ptr<rl::Scene> createMyGamesScene() {
    return MyGamesScene::createScene();
}
rl::Ptr<rl::Scene> createEditorScene() {
    return column(&EditorScene::createScene);
}

bool reopenRunningBoardScreen() {
    rl::Scene* running = rl::Director::getInstance()->getRunningScene();
    // The null test comes first because the other two read the scene. During a transition the
    // running scene is the transition itself, not a screen with a board layer to look for.
    if (running == nullptr || running->isTransition() || running->isColumnLayout()) {
        return false;
    }
    // The cast gives null both when no child has that name and when the child is not a PlayScene,
    // so reopenForView is only called on a real play screen.
    auto* screen = dynamic_cast<PlayScene*>(running->getChildByName(GameSaver::kMainLayerName));
    return screen != nullptr && screen->reopenForView();
}

} // namespace scenes
