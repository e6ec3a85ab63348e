#pragma once

#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "scenes/SettingChooser.h"

// The computer opponent's engine: two rows, XQWLight and HaQiKiD, each the engine's name with
// a line saying what it is like under it (in the screen's language), under a transparent
// button, with a mark on the chosen row. A pick goes into the model at once; leaving stores
// the model and pops back. The rows are named "XQWLIGHT_ROW" and "HAQIKID_ROW" (scripts tap
// them by name).
class AITypeSettingScene : public SettingChooser {
public:
    static constexpr const char* kTitle = "AI ENGINE";
    static constexpr const char* kXQWLightCaption = "XQWLight";
    static constexpr const char* kHaQiKiDCaption = "HaQiKiD";
    static constexpr const char* kXQWLightNote = "Quick, plays from an opening book";
    static constexpr const char* kHaQiKiDNote = "Thinks longer, guards its general";
    static constexpr const char* kChosenMark = "ok_btn.png";
    static constexpr const char* kOtherMark = "ok_btn_empty.png";

    // A new screen holding one chooser; the caller pushes it.
    static rl::Ptr<rl::Scene> createScene();

    void loadLayer() override;
    // Puts "XQWLight" (true) or "HaQiKiD" into the model and marks its row.
    void onTypeSelected(bool xqwlight);

    rl::Button* getRow(int row) const { return rows[row]; }
    rl::Sprite* getMark(int row) const { return marks[row]; }

private:
    rl::Button* rows[2] = {};
    rl::Sprite* marks[2] = {};
};
