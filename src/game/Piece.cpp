#include "game/Piece.h"

#include "game/ImageNames.h"
#include "game/PieceDelegate.h"
#include "game/PieceType.h"
#include "log/Log.h"

std::unique_ptr<Piece> Piece::createWithInfo(int type, int color, int skin) {
    std::unique_ptr<Piece> piece(new Piece());
    piece->type = type;
    piece->color = color;
    piece->uniqueType = uniqueTypeOf(type, color);
    piece->image = images::piece(type, color, skin);
    piece->button = rl::Button::create(piece->image);
    piece->button->setPressedActionEnabled(true);
    piece->button->setTouchEnabled(true);
    Piece* self = piece.get();
    piece->button->addTouchEventListener([self](rl::Ref*, rl::TouchEventType event) {
        if (event != rl::TouchEventType::ENDED && event != rl::TouchEventType::CANCELED) {
            return;
        }
        if (self->delegate != nullptr) {
            self->delegate->onPieceSelected(self);
        }
    });
    return piece;
}

Piece::~Piece() {
    // The button may outlive the piece for a moment (a parent still holding it); its
    // touches must not reach a deleted piece.
    if (button) {
        button->addTouchEventListener(nullptr);
    }
}

void Piece::updateSkin(int skin) {
    XQ_ENTER("void Piece::updateSkin(int)");
    XQLOG("skin: %d", skin);
    const std::string file = images::piece(type, color, skin);
    button->loadTextures(file, file, "");
}

void Piece::undoMove() {
    x = lastX;
    y = lastY;
}

void Piece::disable() {
    button->setPressedActionEnabled(false);
    button->setTouchEnabled(false);
}
