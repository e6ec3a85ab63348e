#pragma once

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "scenes/SettingChooser.h"

#include <array>
#include <iterator>

// The computer opponent's strength: nine rows, "EASY" at the top to "GRAND MASTER" (the six
// depth levels), then "1 SECOND", "5 SECONDS" and "30 SECONDS" (the timed levels), each a radio button and a caption that both pick the row's level. A pick is
// stored at once; leaving stores the model again and pops back to the screen underneath
// (the settings screen, or a game screen whose robot then takes the new level).
class AILevelSettingScene : public SettingChooser {
public:
    static constexpr const char* kLevelKeys[] = {
        "EASY",         "NORMAL",   "HARD",      "VERY HARD", "MASTER",
        "GRAND MASTER", "1 SECOND", "5 SECONDS", "30 SECONDS"};
    static constexpr const char* kSelectedImage = "ok_btn_small.png";
    static constexpr const char* kUnselectedImage = "ok_btn_empty.png";

    // A new screen holding one chooser; the caller pushes it.
    static rl::Ptr<rl::Scene> createScene();

    void loadLayer() override;
    // Stores `level` (0-8), moves the radio and the caption shadow to its row.
    void onLevelSelected(int level);

    rl::Button* getRadio(int level) const { return radios[level]; }
    rl::Label* getCaption(int level) const { return captions[level]; }

private:
    std::array<rl::Button*, std::size(kLevelKeys)> radios{};
    std::array<rl::Label*, std::size(kLevelKeys)> captions{};
};
