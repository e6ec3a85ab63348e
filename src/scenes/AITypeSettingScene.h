#pragma once

#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "scenes/SettingChooser.h"

#include <string>

// The computer opponent's engine: a row for XQWLight, one for HaQiKiD and, when the player's
// UCI engine is found (the program named in the settings, else fairy-stockfish) or is the
// stored choice, one for it. Each row is the engine's name with a line saying what it is
// like under it (in the screen's language), under a transparent button, with a mark on the
// chosen row. A pick goes into the model at once; leaving stores the model and pops back.
// The rows are named "XQWLIGHT_ROW", "HAQIKID_ROW" and "UCI_ROW" (scripts tap them by name).
class AITypeSettingScene : public SettingChooser {
public:
    enum Row { XQWLIGHT = 0, HAQIKID = 1, PLAYER_ENGINE = 2 };
    static constexpr int kMaxRows = 3;

    static constexpr const char* kTitle = "AI ENGINE";
    static constexpr const char* kXQWLightCaption = "XQWLight";
    static constexpr const char* kHaQiKiDCaption = "HaQiKiD";
    static constexpr const char* kXQWLightNote = "Quick, plays from an opening book";
    static constexpr const char* kHaQiKiDNote = "Thinks longer, guards its general";
    // The player's engine's row: its program's file name over one of these.
    static constexpr const char* kPlayerEngineNote = "Your UCI engine, with XQWLight behind it";
    static constexpr const char* kMissingEngineCaption = "UCI engine";
    static constexpr const char* kMissingEngineNote = "Not found, XQWLight plays in its place";
    static constexpr const char* kChosenMark = "ok_btn.png";
    static constexpr const char* kOtherMark = "ok_btn_empty.png";

    // A new screen holding one chooser; the caller pushes it.
    static rl::Ptr<rl::Scene> createScene();

    void loadLayer() override;
    // Puts "XQWLight" (true) or "HaQiKiD" into the model and marks its row.
    void onTypeSelected(bool xqwlight);
    // Puts the row's engine into the model and marks the row.
    void onEngineSelected(Row row);

    int getRowCount() const { return rowCount; }
    rl::Button* getRow(int row) const { return row < rowCount ? rows[row] : nullptr; }
    rl::Sprite* getMark(int row) const { return row < rowCount ? marks[row] : nullptr; }
    // The caption of the player's engine's row ("" without the row).
    const std::string& getPlayerEngineCaption() const { return playerEngineCaption; }

private:
    int rowCount = 0;
    rl::Button* rows[kMaxRows] = {};
    rl::Sprite* marks[kMaxRows] = {};
    std::string playerEngineCaption;
};
