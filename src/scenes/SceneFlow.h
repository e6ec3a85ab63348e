#pragma once

#include "engine/Scene.h"
#include "notation/GameRecord.h"

// The one place where a screen learns how to build another: each screen opens the next
// through these functions instead of including another screen. SceneFlow.cpp is the only
// file that knows all the screens.
namespace scenes {

rl::Ptr<rl::Scene> createLoadingScene();
rl::Ptr<rl::Scene> createMenuScene();
// Preloads the theme of the user model and then opens the screen of its game mode.
rl::Ptr<rl::Scene> createThemeLoadingScene();
// The screen of the user model's game mode: the game screen (single and two players), the
// puzzle screen, the handicap screen (a saved handicap game) or the handicap set-up.
rl::Ptr<rl::Scene> createSceneForGameMode();
// The game screen (single and two players) of the user model's mode.
rl::Ptr<rl::Scene> createGameScene();
rl::Ptr<rl::Scene> createPuzzleScene();
// The handicap screen of the user model's handicap.
rl::Ptr<rl::Scene> createForgoScene();
rl::Ptr<rl::Scene> createSettingScene();
rl::Ptr<rl::Scene> createPuzzleSelectScene();
rl::Ptr<rl::Scene> createConfigForgoScene();
rl::Ptr<rl::Scene> createAILevelSettingScene();
rl::Ptr<rl::Scene> createAITypeSettingScene();
rl::Ptr<rl::Scene> createBoardSettingScene();
// A game record under review; pushed, it pops back to the screen under it.
rl::Ptr<rl::Scene> createRecordScene(const notation::GameRecord& record);
// The player's kept games and their statistics; pushed over the menu.
rl::Ptr<rl::Scene> createMyGamesScene();
// The board editor (set up a position, then play it).
rl::Ptr<rl::Scene> createEditorScene();

// After the view changed size: a running board screen whose layout no longer fits is
// saved and opened again (column screens re-centre by themselves). True when it was.
bool reopenRunningBoardScreen();

} // namespace scenes
