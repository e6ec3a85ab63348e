#pragma once

#include "engine/Engine.h"

#include <array>
#include <string>

class PositionEditor;

// The two rows of the editor's tray, black's above red's: one slot per kind of piece, in
// the order general, advisor, elephant, horse, chariot, cannon, soldier, each showing the
// piece and how many are left to place (a spent kind is dimmed). Each slot is named
// "TRAY_RED_CHARIOT", "TRAY_BLACK_SOLDIER" and so on. Main thread only.
class EditorTray : public rl::Node {
public:
    // The tray of the skin's pieces, `width` wide, two rows of `rowHeight`.
    static rl::Ptr<EditorTray> create(int skin, float width, float rowHeight);

    // The slot's node name of a piece identity (UNIQUE_PIECE_TYPE).
    static std::string slotName(int unique);

    // Counts and dimming from the editor.
    void refresh(const PositionEditor& editor);
    // The identity of the slot under a point of this node's parent, or -1.
    int slotAt(rl::Vec2 point) const;
    // The centre of the identity's slot, in this node's parent.
    rl::Vec2 slotCentre(int unique) const;

private:
    bool build(int skin, float width, float rowHeight);

    struct Slot {
        rl::Sprite* piece = nullptr;
        rl::Label* count = nullptr;
    };
    std::array<Slot, 14> slots{};
    float slotWidth = 0.0f;
    float rowHeight = 0.0f;
};
