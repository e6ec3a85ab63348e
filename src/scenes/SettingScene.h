#pragma once

#include "data/GameLanguage.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "scenes/GameDelegate.h"

#include <utility>
#include <vector>

class UserModel;

// Every player setting on one panel. Sound, first mover and language change in place; the
// level, theme and engine rows push their choosers, and the theme preview follows the
// model whenever this screen becomes active again. Leaving (back button or back key) stores
// the model and replaces this screen with the game that was left for it, or the menu.
// Scripts find the tappable parts by name: "BACK_BTN", "SOUND_BTN", "LEVEL_ROW", "SKIN_ROW",
// "ENGINE_ROW", "ENGLISH_FLAG", "VIETNAMESE_FLAG".
class SettingScene : public rl::LayerColor, public GameDelegate {
public:
    static constexpr int kHumanRadioTag = 4660;
    static constexpr int kComputerRadioTag = 4661;
    static constexpr int kHumanCaptionTag = 4663;
    static constexpr int kComputerCaptionTag = 4664;
    static constexpr const char* kLevelAvatarName = "LEVEL_AVATAR";
    static constexpr const char* kDemoBoardName = "DEMO_BOARD";
    // The translatable captions, in the order of the caption list (the engine row's caption,
    // kEngineCaption, last).
    static constexpr const char* kCaptionKeys[] = {"Setting",   "LEVEL",    "SKIN",
                                                   "Moves 1st", "Computer", "Human"};
    static constexpr const char* kEngineCaption = "AI ENGINE";
    static constexpr const char* kSelectedRadio = "ok_btn_small.png";
    static constexpr const char* kEmptyRadio = "ok_btn_empty.png";

    // A new screen holding one SettingScene; callers replace the running screen with it.
    static rl::Ptr<rl::Scene> createScene();

    bool init() override;
    void loadLayer();
    // Shows the current theme's red general in the preview.
    void onEnterTransitionDidFinish() override;

    // Moves the highlight to the language's flag; a change (not at build time) is stored
    // and retranslates the caption list in place.
    void languageSet(GAME_LANGUAGE language, bool isInit);
    // Shows who moves first on the radio pair; a tap (not at build time) stores it.
    void onMove1stSelected(bool aiFirst, bool isInit);
    // Flips sound on or off; the model is stored on leaving.
    void onSoundToggled();
    // Stores the model and returns to the waiting game of the mode, or to the menu.
    void finishSetting();

    const std::vector<rl::Label*>& getCaptions() const { return captions; }
    rl::Sprite* getPanel() const { return panel; }
    rl::Button* getSoundButton() const { return soundButton; }
    rl::Button* getLevelRow() const { return levelRow; }
    rl::Button* getThemeRow() const { return themeRow; }
    rl::Button* getEngineRow() const { return engineRow; }
    rl::Button* getFlag(GAME_LANGUAGE language) const {
        return language == LANGUAGE_VIETNAMESE ? vietnameseFlag : englishFlag;
    }
    rl::Sprite* getLanguageHighlight() const { return highlight; }

    // A single back press leaves as the back button does; a quick second one does nothing.
    void onFirstKeyClick() override;
    void onDoubleKey() override {}

private:
    rl::Button* addRow(float y, rl::Label* caption, const char* name, const char* logLine,
                       rl::Ptr<rl::Scene> (*chooser)());
    void refreshThemePreview();
    void refreshRowValues();
    void fitRowCaptions();

    rl::Size visibleSize;
    UserModel* model = nullptr;
    bool isSoundOn = true;
    bool isAIFirst = false;
    rl::Sprite* panel = nullptr;
    rl::Button* soundButton = nullptr;
    rl::Button* levelRow = nullptr;
    rl::Button* themeRow = nullptr;
    rl::Button* engineRow = nullptr;
    rl::Label* levelValue = nullptr;
    rl::Label* engineValue = nullptr;
    rl::Button* englishFlag = nullptr;
    rl::Button* vietnameseFlag = nullptr;
    rl::Sprite* highlight = nullptr;
    std::vector<rl::Label*> captions;
    // Each row's caption and the width it may take before the row's arrow.
    std::vector<std::pair<rl::Label*, float>> rowCaptions;
    // Set while this screen is being replaced, so a second back press replaces nothing.
    bool finishing = false;
};
