/*
 * Lays out the position editor's two rows of piece slots and translates between piece identities,
 * slot centres and touched points. create() runs build(), which places a sprite and a count label
 * per identity and remembers both in slots; refresh() changes only those, so it needs a built
 * tray. slotCentre() and slotAt() share slotWidth, rowHeight and the KINDS order, and a change to
 * the layout has to reach both.
 */
#include "scenes/EditorTray.h"

#include "game/ImageNames.h"
#include "game/PieceType.h"
#include "game/PositionEditor.h"

#include <cmath>

namespace {

constexpr const char* FONT = "fonts/UTM_Rockwell.ttf";
// Slot order, left to right.
constexpr std::array<int, PIECE_TYPE_COUNT> KINDS = {PIECE_TUONG, PIECE_XI,   PIECE_BO, PIECE_MA,
                                                     PIECE_XE,    PIECE_PHAO, PIECE_TOT};
// Indexed by piece type, while KINDS is indexed by column, so the two orders differ and must not
// be aligned.
constexpr std::array<const char*, PIECE_TYPE_COUNT> KIND_NAMES = {
    "CHARIOT", "CANNON", "HORSE", "GENERAL", "ADVISOR", "ELEPHANT", "SOLDIER"};
constexpr uint8_t SPENT_OPACITY = 80;

int column(int kind) {
    for (int i = 0; i < PIECE_TYPE_COUNT; ++i) {
        if (KINDS[i] == kind) {
            return i;
        }
    }
    return 0;
}

} // namespace

rl::Ptr<EditorTray> EditorTray::create(int skin, float width, float rowHeight) {
    auto tray = rl::makeRef<EditorTray>();
    if (!tray->init() || !tray->build(skin, width, rowHeight)) {
        return nullptr;
    }
    return tray;
}

std::string EditorTray::slotName(int unique) {
    if (unique < 0 || unique >= EMPTY_GRID) {
        return "";
    }
    return std::string("TRAY_") + (colorOfUnique(unique) == COLOR_RED ? "RED_" : "BLACK_") +
           KIND_NAMES[typeOfUnique(unique)];
}

bool EditorTray::build(int skin, float width, float height) {
    slotWidth = width / PIECE_TYPE_COUNT;
    rowHeight = height;
    setContentSize(rl::Size{width, 2 * height});
    for (int unique = 0; unique < EMPTY_GRID; ++unique) {
        const int color = colorOfUnique(unique);
        auto piece = rl::Sprite::create(images::piece(typeOfUnique(unique), color, skin));
        if (!piece) {
            return false;
        }
        // The sprite takes 85% of the slot's shorter side, measured by the image's height: a slot
        // 100 wide and 120 high with an image 170 high gives 0.85 * 100 / 170 = 0.5. The max()
        // prevents a division by zero for an image without height.
        const float fit =
            0.85f * std::min(slotWidth, height) / std::max(1.0f, piece->getContentSize().height);
        piece->setScale(fit);
        piece->setPosition(slotCentre(unique));
        addChild(piece, 1, slotName(unique));
        auto count = rl::Label::createWithTTF("", FONT, 44);
        count->setTextColor(rl::Color4B{60, 40, 20, 255});
        count->setAnchorPoint(rl::Vec2{0.0f, 0.5f});
        count->setPosition(slotCentre(unique).x + 0.3f * slotWidth,
                           slotCentre(unique).y - 0.3f * height);
        addChild(count, 2);
        slots[unique] = Slot{piece.get(), count.get()};
    }
    return true;
}

// The point is in the tray's own coordinates, as build() needs for its children. With slots 100
// wide and rows 120 high the red chariot, fifth in KINDS, is centred at (450, 60) and the black
// one at (450, 180).
rl::Vec2 EditorTray::slotCentre(int unique) const {
    const float x = (column(typeOfUnique(unique)) + 0.5f) * slotWidth;
    const float y = (colorOfUnique(unique) == COLOR_RED ? 0.5f : 1.5f) * rowHeight;
    return rl::Vec2{x, y};
}

void EditorTray::refresh(const PositionEditor& editor) {
    for (int unique = 0; unique < EMPTY_GRID; ++unique) {
        const int left = editor.left(unique);
        slots[unique].count->setString("x" + std::to_string(left));
        slots[unique].piece->setOpacity(left > 0 ? 255 : SPENT_OPACITY);
    }
}

int EditorTray::slotAt(rl::Vec2 point) const {
    const rl::Vec2 local{point.x - getPositionX(), point.y - getPositionY()};
    // The upper bounds are exclusive, which keeps col within KINDS. Negatives are refused before
    // the cast below, which would truncate -0.4 to column 0.
    if (local.x < 0 || local.y < 0 || local.x >= 7 * slotWidth || local.y >= 2 * rowHeight) {
        return -1;
    }
    const int col = static_cast<int>(local.x / slotWidth);
    const int color = local.y < rowHeight ? COLOR_RED : COLOR_GREEN;
    return uniqueTypeOf(KINDS[col], color);
}
