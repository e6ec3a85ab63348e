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
    piece->button->addTouchEventListener(
        [self](rl::Ref*, rl::TouchEventType event) { self->onButtonTouch(event); });
    return piece;
}

// A press that stays within kDragStartDistance of where it began is a tap and selects on
// release; one that goes further drags the piece when its delegate allows it.
void Piece::onButtonTouch(rl::TouchEventType event) {
    rl::Button* b = button.get();
    switch (event) {
    case rl::TouchEventType::BEGAN:
        dragging = false;
        break;
    case rl::TouchEventType::MOVED: {
        const rl::Vec2 at = b->getTouchMovePosition();
        if (!dragging && delegate != nullptr &&
            (at - b->getTouchBeganPosition()).length() > kDragStartDistance) {
            dragging = delegate->onPieceDragStarted(this);
        }
        if (dragging && delegate != nullptr) {
            delegate->onPieceDragged(this, at);
        }
        break;
    }
    case rl::TouchEventType::ENDED:
    case rl::TouchEventType::CANCELED:
        if (delegate == nullptr) {
            dragging = false;
        } else if (dragging) {
            dragging = false;
            delegate->onPieceDropped(this, b->getTouchEndPosition());
        } else {
            delegate->onPieceSelected(this);
        }
        break;
    }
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
