/*
 * Keeps one side's pieces: `owned` holds them, while the role lists, the king and the selection
 * are raw pointers into it. Pieces enter through addPiece and listPiece, which makes the hand
 * their delegate, so their touch events arrive here and are passed on to the board controller. A
 * capture either deletes a piece or sets it aside in lastRemovedPiece until undoRemovePiece lists
 * it again. A move changes the piece's cell first; movePieceToPos then tells the controller, at
 * once or when the animation ends.
 */
#include "game/Hand.h"

#include "engine/Engine.h"
#include "game/BoardGeometry.h"
#include "game/Cuti.h"
#include "game/Game.h"
#include "game/HandDelegate.h"
#include "game/HandPosition.h"
#include "game/ImageNames.h"
#include "game/Piece.h"
#include "game/PieceType.h"
#include "game/StartLayout.h"
#include "log/Log.h"

#include <algorithm>

namespace {

constexpr float FULL_HEIGHT_SECONDS = 0.5f;
constexpr float EFFECT_FRAME_SECONDS = 0.08f;
constexpr int HAND_PIECES = 16;

// Erases the piece from the list; true when it was there.
bool eraseFrom(std::vector<Piece*>& list, Piece* piece) {
    const auto it = std::find(list.begin(), list.end(), piece);
    if (it == list.end()) {
        return false;
    }
    list.erase(it);
    return true;
}

// Shared by listPiece and removePiece, which must agree on the list a type belongs to; otherwise a
// deleted piece would stay behind in attacker_list.
bool isAttackerType(int type) {
    return type == PIECE_XE || type == PIECE_PHAO || type == PIECE_MA;
}

} // namespace

std::unique_ptr<Hand> Hand::initWithInfo(int handPosition, int pieceColor) {
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<Hand> hand(new Hand());
    hand->handPosition = handPosition;
    hand->pieceColor = pieceColor;
    // Trial moves put pieces back into the lists; with room for all sixteen that never
    // reallocates.
    hand->owned.reserve(HAND_PIECES);
    hand->piece_list.reserve(HAND_PIECES);
    hand->attacker_list.reserve(HAND_PIECES);
    hand->tot_list.reserve(HAND_PIECES);
    return hand;
}

Hand::~Hand() {
    // Walks `owned` rather than piece_list, so the button of a set-aside piece leaves the board
    // too. The pieces are still alive here, as members are destroyed after this body.
    for (auto& piece : owned) {
        if (rl::Button* button = piece->getButton()) {
            button->removeFromParentAndCleanup(true);
        }
    }
}

void Hand::initBoardOnGameBegin() {
    // yList turns a rank of the start layout into a board row; a position other than HAND_BOTTOM
    // gets the top rows.
    const auto& rows = handPosition == HAND_BOTTOM ? BOTTOM_RANK_ROWS : TOP_RANK_ROWS;
    yList.assign(rows.begin(), rows.end());
    for (int rank = 0; rank < START_RANKS; ++rank) {
        for (int col = 0; col < 9; ++col) {
            const int kind = START_LAYOUT[rank][col];
            if (kind != -1) {
                createPieceAt(kind, col, yList[rank]);
            }
        }
    }
}

Piece* Hand::createPieceAt(int type, int col, int row) {
    // Uses the current boardType, so a skin chosen later has to come through updateSkin.
    auto piece = Piece::createWithInfo(type, pieceColor, boardType);
    piece->setX(col);
    piece->setY(row);
    piece->setUniqueType(uniqueTypeOf(type, pieceColor));
    // Taken before the move, which leaves the unique_ptr null. It stays valid when `owned` grows,
    // since only the pointers are relocated.
    Piece* raw = piece.get();
    addPiece(std::move(piece));
    return raw;
}

void Hand::addPiece(std::unique_ptr<Piece> piece) {
    Piece* raw = piece.get();
    owned.push_back(std::move(piece));
    listPiece(raw);
}

// Does not look for duplicates: the piece must not be listed already.
void Hand::listPiece(Piece* piece) {
    piece->setDelegate(this);
    piece_list.push_back(piece);
    const int type = piece->getType();
    if (isAttackerType(type)) {
        attacker_list.push_back(piece);
    } else if (type == PIECE_TOT) {
        tot_list.push_back(piece);
    } else if (type == PIECE_TUONG) {
        king = piece;
    }
    // This also runs on undo, so a piece put back has its present cell as its last cell.
    piece->setLastX(piece->getX());
    piece->setLastY(piece->getY());
}

Piece* Hand::getPieceAtIndex(int index) const {
    if (index < 0 || index >= getTotalPiece()) {
        return nullptr;
    }
    return piece_list[static_cast<std::size_t>(index)];
}

int Hand::getTotalPiece() const {
    return static_cast<int>(piece_list.size());
}

void Hand::removePiece(Piece* piece, bool destroy) {
    if (piece == nullptr) {
        return;
    }
    const int type = piece->getType();
    if (isAttackerType(type)) {
        eraseFrom(attacker_list, piece);
    } else if (type == PIECE_TOT) {
        eraseFrom(tot_list, piece);
    }
    // Membership of piece_list decides whether anything more happens, so a second removal of the
    // same piece ends here.
    if (!eraseFrom(piece_list, piece)) {
        return;
    }
    if (!destroy) {
        // There is one slot: undo a trial capture before setting another piece aside, or the first
        // one is forgotten. The king and the selection keep pointing at the piece, which is still
        // owned.
        lastRemovedPiece = piece;
        return;
    }
    // The button is reached through the piece, so it must go before the piece is deleted below.
    if (rl::Button* button = piece->getButton()) {
        button->removeFromParentAndCleanup(false);
    }
    // Nothing may keep pointing at a deleted piece.
    if (selectedPiece == piece) {
        selectedPiece = nullptr;
    }
    if (king == piece) {
        king = nullptr;
    }
    const auto it = std::find_if(owned.begin(), owned.end(),
                                 [piece](const auto& p) { return p.get() == piece; });
    if (it != owned.end()) {
        // Deletes the piece; the caller's pointer is invalid from here on.
        owned.erase(it);
    }
    // Cleared even if it held another piece, so undoRemovePiece does nothing after a real capture.
    lastRemovedPiece = nullptr;
}

void Hand::undoRemovePiece() {
    if (lastRemovedPiece != nullptr) {
        listPiece(lastRemovedPiece);
        // Emptying the slot makes a second undo harmless; without it the piece would be listed
        // twice.
        lastRemovedPiece = nullptr;
    }
}

void Hand::removeAllPiece() {
    // A copy, because removePiece erases from piece_list during the loop.
    const std::vector<Piece*> pieces = piece_list;
    for (Piece* piece : pieces) {
        removePiece(piece, true);
    }
}

void Hand::onPieceSelected(Piece* piece) {
    XQ_ENTER("virtual void Hand::onPieceSelected(Piece*)");
    selectedPiece = piece;
    if (delegate != nullptr) {
        delegate->onPieceOfHandSelected(this, piece);
    }
}

bool Hand::onPieceDragStarted(Piece* piece) {
    // With no delegate the drag is refused.
    return delegate != nullptr && delegate->onPieceOfHandDragStarted(this, piece);
}

void Hand::onPieceDragged(Piece* piece, rl::Vec2 at) {
    if (delegate != nullptr) {
        delegate->onPieceOfHandDragged(this, piece, at);
    }
}

void Hand::onPieceDropped(Piece* piece, rl::Vec2 at) {
    if (delegate != nullptr) {
        delegate->onPieceOfHandDropped(this, piece, at);
    }
}

void Hand::onPieceCaught(Piece* piece) {
    // The piece is deleted inside this call, so neither the caller nor the piece's own code may
    // use it afterwards.
    removePiece(piece, true);
}

void Hand::onPieceGetCaught(Piece* piece, bool destroy) {
    removePiece(piece, destroy);
}

rl::Vec2 Hand::getBoardPosition(int col, int row, float height) const {
    const int skin = geometrySkin(boardType);
    // The tables are indexed directly, so col and row must be on the board. ROW_Y is subtracted
    // from the height: a table value of 100 on a board 800 high gives y = 700.
    return rl::Vec2{static_cast<float>(COLUMN_X[skin][col]),
                    height - static_cast<float>(ROW_Y[skin][row])};
}

void Hand::setPiecePosition(Piece* piece, float height) {
    rl::Button* button = piece->getButton();
    button->setAnchorPoint(rl::Vec2{0.5f, 0.5f});
    button->setPosition(getBoardPosition(piece->getX(), piece->getY(), height));
}

void Hand::setPieceAtPos(int col, int row, Piece* piece) {
    piece->setLastX(piece->getX());
    piece->setLastY(piece->getY());
    piece->setX(col);
    piece->setY(row);
    piece->getButton()->setLocalZOrder(2);
    // Reads the cell stored above, so it must follow setX and setY.
    setPiecePosition(piece, boardHeight);
}

void Hand::movePieceToPos(int col, int row, Piece* piece, bool instant) {
    const int fromCol = piece->getX();
    const int fromRow = piece->getY();
    piece->setLastX(fromCol);
    piece->setLastY(fromRow);
    piece->setX(col);
    piece->setY(row);
    // Without a delegate the cell has changed, but the button does not move and nothing is
    // reported.
    if (delegate == nullptr) {
        return;
    }
    if (instant) {
        delegate->onPieceMoveToPos(this, piece, fromCol, fromRow, col, row, false);
        return;
    }
    delegate->onPieceStartToMove();
    // The piece already stands on its new cell while its button is still travelling.
    pieceMoveAnimation(piece, boardHeight, static_cast<float>(fromCol), static_cast<float>(fromRow),
                       static_cast<float>(col), static_cast<float>(row));
}

void Hand::pieceMoveAnimation(Piece* piece, float height, float fromCol, float fromRow, float toCol,
                              float toRow) {
    const int fc = static_cast<int>(fromCol);
    const int fr = static_cast<int>(fromRow);
    const int tc = static_cast<int>(toCol);
    const int tr = static_cast<int>(toRow);
    rl::Button* button = piece->getButton();
    const rl::Vec2 target = getBoardPosition(tc, tr, height);
    const rl::Vec2 current = button->getPosition();
    const double distance = cuti::getDistance(current.x, current.y, target.x, target.y);
    // Speed is constant: 200 units on a board 800 high take 200 / 800 * 0.5 = 0.125 s. An unset
    // height of 0 gives no duration instead of a division by zero.
    const float duration =
        height > 0.0f ? static_cast<float>(distance / height * FULL_HEIGHT_SECONDS) : 0.0f;
    button->setLocalZOrder(2);
    button->runAction(rl::Sequence::create(
        rl::MoveTo::create(duration, target), rl::CallFunc::create([this, piece, fc, fr, tc, tr] {
            piece->getButton()->setLocalZOrder(1);
            // Checked when the animation ends, so a delegate cleared in the meantime is not
            // called.
            if (delegate != nullptr) {
                delegate->onPieceMoveToPos(this, piece, fc, fr, tc, tr, true);
            }
        })));
}

void Hand::updateSkin(int skin) {
    // Also selects the geometry getBoardPosition uses from now on.
    boardType = skin;
    for (Piece* piece : piece_list) {
        piece->updateSkin(boardType);
    }
}

bool Hand::isPieceInHouse(const Piece* piece) const {
    return isPosInHouse(piece->getY());
}

// The house here is the side's whole half of the board, five rows, not the palace. Rows such as -1
// or 10 belong to neither side.
bool Hand::isPosInHouse(int row) const {
    if (handPosition == HAND_BOTTOM) {
        return row >= 0 && row <= 4;
    }
    if (handPosition == HAND_TOP) {
        return row >= 5 && row <= 9;
    }
    return false;
}

void Hand::addKingAttackedFx() {
    if (king != nullptr) {
        addChessEffect(king, images::KING_FX);
    }
}

void Hand::addChessEffect(Piece* piece, const std::string& name) {
    rl::Button* button = piece->getButton();
    auto effect = rl::Sprite::create(name + "0.png");
    effect->setAnchorPoint(rl::Vec2{0.5f, 0.5f});
    const rl::Size size = button->getContentSize();
    // A child is placed in its parent's coordinates, so half the button's size is its centre and
    // the effect follows the button.
    effect->setPosition(rl::Vec2{size.width / 2, size.height / 2});
    button->addChild(effect);

    auto* cache = rl::AnimationCache::getInstance();
    // Built once per name and then taken from the cache. Whatever the name, images numbered 0 to
    // 11 are expected.
    rl::Animation* animation = cache->getAnimation(name);
    if (animation == nullptr) {
        auto built = rl::Animation::create();
        for (int frame = 0; frame < images::KING_FX_FRAMES; ++frame) {
            built->addSpriteFrameWithFile(name + cuti::doubleToString(frame) + ".png");
        }
        // Twelve frames of 0.08 s run for 0.96 s, once; then the callback removes the sprite.
        built->setDelayPerUnit(EFFECT_FRAME_SECONDS);
        built->setLoops(1);
        cache->addAnimation(built, name);
        animation = cache->getAnimation(name);
    }
    rl::Sprite* raw = effect.get();
    effect->runAction(
        rl::Sequence::create(rl::Animate::create(animation), rl::CallFunc::create([raw] {
                                 raw->stopAllActions();
                                 raw->removeFromParentAndCleanup(true);
                             })));
}

void Hand::handAttack(bool gaveCheck) {
    // One move without check resets the count to 0. It is not reset at the limit, so a further
    // check would report the loss again.
    attack = gaveCheck ? attack + 1 : 0;
    if (attack >= Game::CHECK_LIMIT && delegate != nullptr) {
        delegate->onHandLoose(this);
    }
}

void Hand::disableAllPiecess() {
    for (Piece* piece : piece_list) {
        piece->disable();
    }
}
