#pragma once

#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "scenes/SettingChooser.h"

#include <array>

// The board and piece theme: six thumbnails in a scrolling two-column grid. Tapping one puts
// its theme into the model, marks it and shows it enlarged for a moment (the thumbnails are
// hidden meanwhile, so they cannot be tapped again). Leaving reports this visit's pick,
// stores the model and pops back.
class BoardSettingScene : public SettingChooser {
public:
    static constexpr const char* kSelectionMark = "BOARD_SELECTION_MARK";
    static constexpr const char* kPreviewName = "BOARD_PREVIEW";
    static constexpr float kPreviewSeconds = 0.75f;

    // A new screen holding one chooser; the caller pushes it.
    static rl::Ptr<rl::Scene> createScene();

    void loadLayer() override;
    // Puts the thumbnail's theme (its tag) into the model and marks it; with `preview` it
    // also counts as this visit's pick and is shown enlarged.
    void onBoardSelected(rl::Sprite* thumbnail, bool preview);
    // Hides the thumbnails and shows theme's picture at twice its size for `seconds`.
    void showBoardPreview(int theme, float seconds);

    rl::Sprite* getThumbnail(int theme) const { return thumbnails[theme - 1]; }
    rl::ScrollView* getScrollView() const { return scrollView; }
    int getPickedTheme() const { return pickedTheme; }

protected:
    // Reports this visit's pick, if any (the back button is not logged here).
    void onLeaving(bool byButton) override;

private:
    rl::Sprite* panel = nullptr;
    rl::ScrollView* scrollView = nullptr;
    std::array<rl::Sprite*, 6> thumbnails{};
    int pickedTheme = -1;
};
