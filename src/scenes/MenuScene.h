#pragma once

#include "data/GameLanguage.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "scenes/GameDelegate.h"

#include <vector>

namespace rl {
class Button;
class Label;
class Sprite;
} // namespace rl
class UserModel;

// The main menu: four ways to play (each through the theme loading screen), the settings,
// Rate, and two flags that switch the interface language in place. It is rebuilt every time
// it is shown, and building it reloads the stored document into the user model.
// The back key: one press does nothing, a quick double press ends the app.
class MenuScene : public rl::LayerColor, public GameDelegate {
public:
    static constexpr const char* kFont = "fonts/UTM_Rockwell.ttf";
    static constexpr const char* kButtonImage = "button_frame_1.png";
    // The notice the Endgame and handicap entries give instead of a board when the content
    // database cannot be used.
    static constexpr const char* PUZZLES_UNAVAILABLE = "Puzzles are not available";

    static rl::Ptr<rl::Scene> createScene();

    bool init() override;
    virtual void loadLayer();
    // Moves the ring to the flag of `language`; unless isInit, stores a new language and
    // retranslates the six titles on screen.
    virtual void languageSet(GAME_LANGUAGE language, bool isInit);

    void onFirstKeyClick() override {}
    void onDoubleKey() override;

    // Reads puzzle `puzzleIndex` + 1 so that the puzzle screen finds it cached. Runs on a
    // detached thread; it touches only the content database (which has its own lock), so
    // the index is read on the main thread and handed over.
    static void cachePuzzle(int puzzleIndex);

    const std::vector<rl::Label*>& getTitleLabels() const { return titleLabels; }
    rl::Sprite* getSelectionRing() const { return selectionRing; }

private:
    void placeBadge(rl::Button* button);
    rl::Button* addMenuButton(const char* name, const char* titleKey, rl::Vec2 centre,
                              const char* badge);
    void onSinglePlayer();
    void onTwoPlayers();
    void onEndgame();
    void onForgo();
    // True when the content database can be used; otherwise posts the notice why not.
    bool puzzlesAvailable();
    void onSetting();
    void onSetUp();
    void onRate();
    void openThemeLoading();

    rl::Size visibleSize;
    UserModel* userModel = nullptr;
    rl::Sprite* menuFrame = nullptr;
    rl::Button* ukFlag = nullptr;
    rl::Button* vnFlag = nullptr;
    rl::Sprite* selectionRing = nullptr;
    std::vector<rl::Label*> titleLabels;
};
