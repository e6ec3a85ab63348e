#pragma once

#include "data/GameLanguage.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "scenes/ControlActions.h"
#include "scenes/GameDelegate.h"

#include <functional>
#include <string>

// The frame the settings screen and its three choosers share: the bamboo border along the
// top edge, the wooden panel centred on the screen (the parent of everything a screen adds
// later, so positions are in panel coordinates) and the back button in the panel's
// top-left corner. Plus the few helpers these four screens have in common.
namespace scenes::setting {

inline constexpr const char* kCaptionFont = "fonts/UTM_Rockwell.ttf";
inline constexpr const char* kPanelImage = "setting_bg.png";

struct Frame {
    rl::Sprite* panel = nullptr;
    rl::Button* backButton = nullptr;
};

// Adds the back-key layer (reporting to `keyDelegate`), the bamboo border and the panel to
// `layer` (a full-screen layer) and the back button to the panel; `onBack` runs when the
// back button is released.
Frame addFrame(rl::Node* layer, GameDelegate* keyDelegate, std::function<void()> onBack);

using scenes::onRelease;

// A caption label in the screens' font.
rl::Ptr<rl::Label> makeCaption(const std::string& text, float size);

// Scales `node` so its content covers `size` (a transparent tap area over a caption or a
// row); a node without content keeps its scale.
void stretchTo(rl::Node* node, rl::Size size);

// The selected caption of a radio group wears a black drop shadow, the others none.
void markCaption(rl::Label* caption, bool selected);

using scenes::logEvent;

// Stored settings outside what the screens offer are shown, and then stored, as defaults.
inline constexpr int kLevelCount = 9;
inline constexpr int kThemeCount = 6;
inline constexpr const char* kXQWLight = "XQWLight";
inline constexpr const char* kHaQiKiD = "HaQiKiD";
inline int validLevel(int level) {
    return level >= 0 && level < kLevelCount ? level : 0;
}
inline int validTheme(int theme) {
    return theme >= 1 && theme <= kThemeCount ? theme : 1;
}
inline GAME_LANGUAGE validLanguage(GAME_LANGUAGE language) {
    return language == LANGUAGE_VIETNAMESE ? LANGUAGE_VIETNAMESE : LANGUAGE_ENGLISH;
}

} // namespace scenes::setting
