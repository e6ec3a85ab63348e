/*
 * Draws one position at a time over the board image, replacing only the pieces that changed since
 * the last one. initWith builds the piece layer, the two move marks and a transparent touch cover
 * once; show then compares the new cells with shown_ and places pieces and marks through pointOf.
 * A change of side in setRedAtTop empties the piece layer and leaves the drawing to the next show.
 * The node pointers kept here are plain ones into the view's own child tree.
 */
#include "scenes/ReviewBoardView.h"

#include "engine/Button.h"
#include "engine/Sprite.h"
#include "game/BoardGeometry.h"
#include "game/BoardGrid.h"
#include "game/ImageNames.h"
#include "game/PieceType.h"

namespace {

constexpr int kPiecesZ = 2;
constexpr int kMarkZ = 3;
constexpr int kTouchZ = 4;

} // namespace

rl::Ptr<ReviewBoardView> ReviewBoardView::create(const std::string& boardImage, int skin,
                                                 rl::Size boardSize) {
    auto view = rl::makeRef<ReviewBoardView>();
    if (!view->initWith(boardImage, skin, boardSize)) {
        return nullptr;
    }
    return view;
}

// The board image under the view is the live board's own; its pieces and marks are hidden
// by the owner while the view shows.
bool ReviewBoardView::initWith(const std::string& boardImage, int skin, rl::Size boardSize) {
    if (!init()) {
        return false;
    }
    skin_ = skin;
    boardSize_ = boardSize;
    setName(kName);
    setAnchorPoint({0.0f, 0.0f});
    setContentSize(boardSize);

    (void)boardImage;
    auto pieces = rl::Node::create();
    addChild(pieces, kPiecesZ);
    pieces_ = pieces.get();

    auto from = rl::Sprite::create(images::FROM_MARK);
    from->setVisible(false);
    // z 1 puts this mark under the pieces at 2, while the mark of the square moved to lies above
    // them at 3.
    addChild(from, kMarkZ - 2);
    fromMark_ = from.get();
    auto to = rl::Sprite::create(images::CURRENT_MARK);
    to->setVisible(false);
    addChild(to, kMarkZ);
    toMark_ = to.get();

    // Claims every touch on the board while the review is shown.
    auto cover = rl::Button::create("empty_btn.png");
    const rl::Size coverSize = cover->getContentSize();
    // An image without a size would make the scale a division by zero.
    if (coverSize.width > 0 && coverSize.height > 0) {
        cover->setScaleX(boardSize.width / coverSize.width);
        cover->setScaleY(boardSize.height / coverSize.height);
    }
    cover->setAnchorPoint({0.0f, 0.0f});
    cover->setPosition(0, 0);
    cover->setPressedActionEnabled(false);
    cover->setOpacity(0);
    addChild(cover, kTouchZ);
    return true;
}

// ROW_Y counts down from the top edge and node positions count up from the bottom, hence the
// subtraction. With red at the top, column 0, row 0 is looked up as column 8, row 9.
rl::Vec2 ReviewBoardView::pointOf(Cell square) const {
    const Cell cell = redAtTop_ ? turnedRound(square) : square;
    const int skin = geometrySkin(skin_);
    return rl::Vec2{static_cast<float>(COLUMN_X[skin][cell.col]),
                    boardSize_.height - static_cast<float>(ROW_Y[skin][cell.row])};
}

void ReviewBoardView::show(const FenPosition& position, Move lastMove) {
    // Only the cells that differ from the position shown change: a step is two or three.
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int col = 0; col < BOARD_COLS; ++col) {
            const int unique = position.cells[row][col];
            // Until hasShown_ is set, shown_ says nothing about the sprites, so every cell is gone
            // through.
            if (hasShown_ && shown_.cells[row][col] == unique) {
                continue;
            }
            // A reference, so that the slot in sprites_ follows both the removal and the new
            // piece. Sprites do not travel: a move empties one cell and makes a new sprite on the
            // other.
            rl::Node*& sprite = sprites_[row][col];
            if (sprite != nullptr) {
                pieces_->removeChild(sprite, true);
                sprite = nullptr;
            }
            if (unique == EMPTY_GRID) {
                continue;
            }
            auto piece = rl::Sprite::create(
                images::piece(typeOfUnique(unique), colorOfUnique(unique), skin_));
            piece->setPosition(pointOf(Cell{col, row}));
            // setPiecesTurned only reaches pieces already there, so a new one takes the current
            // turn here.
            piece->setRotation(turned_ ? 180.0f : 0.0f);
            pieces_->addChild(piece);
            sprite = piece.get();
        }
    }
    shown_ = position;
    hasShown_ = true;
    const bool marked = !(lastMove == Move::none());
    fromMark_->setVisible(marked);
    toMark_->setVisible(marked);
    if (marked) {
        fromMark_->setPosition(pointOf(lastMove.from));
        toMark_->setPosition(pointOf(lastMove.to));
    }
}

void ReviewBoardView::setPiecesTurned(bool turned) {
    if (turned == turned_) {
        return;
    }
    turned_ = turned;
    for (const auto& piece : pieces_->getChildren()) {
        piece->setRotation(turned ? 180.0f : 0.0f);
    }
}

void ReviewBoardView::setRedAtTop(bool redAtTop) {
    if (redAtTop == redAtTop_) {
        return;
    }
    redAtTop_ = redAtTop;
    // Every piece is placed again at the next show.
    for (auto& row : sprites_) {
        for (rl::Node*& sprite : row) {
            if (sprite != nullptr) {
                pieces_->removeChild(sprite, true);
                sprite = nullptr;
            }
        }
    }
    // Otherwise the next show would skip the cells equal to shown_ and leave them empty.
    hasShown_ = false;
}
