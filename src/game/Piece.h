#pragma once

#include "engine/Engine.h"

#include <memory>
#include <string>

class PieceDelegate;

// One playing piece: kind, colour, identity, its cell and the cell before its last move,
// and the button that shows it. Owned by its Hand; the piece holds one counted reference
// to its button, which the board image holds as a child while the piece is on the board.
class Piece {
public:
    // Design units a press must travel before it drags the piece instead of tapping it.
    static constexpr float kDragStartDistance = 24.0f;

    // A piece showing its image (kind_colour_skin.png) on a zoom-on-press button that
    // reports a finished or cancelled touch to the delegate.
    static std::unique_ptr<Piece> createWithInfo(int type, int color, int skin);

    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;
    virtual ~Piece();

    // Shows the image of another skin; image keeps the name given at creation.
    void updateSkin(int skin);
    // Back to the cell before the last move.
    void undoMove();
    // No more zoom or touches.
    void disable();
    // A drag of this piece is under way.
    bool isDragging() const { return dragging; }

    virtual const std::string& getImage() const { return image; }
    virtual void setImage(const std::string& value) { image = value; }
    virtual int getType() const { return type; }
    virtual void setType(int value) { type = value; }
    virtual int getUniqueType() const { return uniqueType; }
    virtual void setUniqueType(int value) { uniqueType = value; }
    virtual int getColor() const { return color; }
    virtual void setColor(int value) { color = value; }
    virtual rl::Button* getButton() const { return button.get(); }
    virtual void setButton(rl::Button* value) { button = rl::Ptr<rl::Button>(value); }
    virtual int getX() const { return x; }
    virtual void setX(int value) { x = value; }
    virtual int getY() const { return y; }
    virtual void setY(int value) { y = value; }
    virtual int getLastX() const { return lastX; }
    virtual void setLastX(int value) { lastX = value; }
    virtual int getLastY() const { return lastY; }
    virtual void setLastY(int value) { lastY = value; }
    virtual PieceDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(PieceDelegate* value) { delegate = value; }

private:
    Piece() = default;
    void onButtonTouch(rl::TouchEventType event);

    std::string image;
    int type = 0;
    int uniqueType = 0;
    int color = 0;
    rl::Ptr<rl::Button> button;
    int x = 0;
    int y = 0;
    int lastX = 0;
    int lastY = 0;
    PieceDelegate* delegate = nullptr;
    bool dragging = false;
};
