// The pointer on the board: deselecting, dragging a piece to a target, the hover mark, and
// the mark that stays on a general in check.
#include "game/Board.h"

#include "game/BoardGeometry.h"
#include "game/Hand.h"
#include "game/Piece.h"
#include "game/PieceType.h"

#include <algorithm>
#include <cmath>

namespace {
// Above the suggestions (99), so that the dragged piece is seen over its targets.
constexpr int kDraggedPieceZ = 100;
// Where a piece stands at rest, and while it animates.
constexpr int kRestingPieceZ = 1;
} // namespace

void Board::deselect() {
    removeAllSuggestions();
    currentSuggestions.clear();
    if (selectedHand != nullptr) {
        selectedHand->setSelectedPiece(nullptr);
    }
    selectedHand = nullptr;
    selectedPiece = nullptr;
    if (selectMark != nullptr) {
        selectMark->setVisible(false);
    }
}

bool Board::isMovable(const Piece* piece) const {
    if (piece == nullptr || pieceMoving || computerSearchPending ||
        !piece->getButton()->isTouchEnabled()) {
        return false;
    }
    const auto found = legalMoves.find(const_cast<Piece*>(piece));
    return found != legalMoves.end() && !found->second.empty();
}

std::optional<Cell> Board::cellAt(rl::Vec2 local) const {
    const int s = geometrySkin(skin);
    const float height = getBoardHeight();
    // Half the spacing of neighbouring cells: a point nearer than that to a centre is on it.
    const float reachX = 0.5f * float(COLUMN_X[s][1] - COLUMN_X[s][0]);
    const float reachY = 0.5f * float(ROW_Y[s][0] - ROW_Y[s][1]);
    for (int col = 0; col < BOARD_COLS; ++col) {
        if (std::fabs(local.x - float(COLUMN_X[s][col])) > reachX) {
            continue;
        }
        for (int row = 0; row < BOARD_ROWS; ++row) {
            if (std::fabs(local.y - (height - float(ROW_Y[s][row]))) <= reachY) {
                return Cell{col, row};
            }
        }
    }
    return std::nullopt;
}

bool Board::onPieceOfHandDragStarted(Hand* hand, Piece* piece) {
    if (!isMovable(piece)) {
        return false;
    }
    if (piece != selectedPiece) {
        onPieceOfHandSelected(hand, piece);
    }
    if (piece != selectedPiece) {
        return false;
    }
    hoverMark->setVisible(false);
    piece->getButton()->setLocalZOrder(kDraggedPieceZ);
    return true;
}

void Board::onPieceOfHandDragged(Hand*, Piece* piece, rl::Vec2 at) {
    if (piece != selectedPiece || pieceMoving) {
        return;
    }
    piece->getButton()->setPosition(sprite->convertToNodeSpace(at));
}

// On one of the piece's targets the move is played from where the piece was let go;
// anywhere else the piece goes back to its cell, still selected.
void Board::onPieceOfHandDropped(Hand* hand, Piece* piece, rl::Vec2 at) {
    rl::Button* button = piece->getButton();
    if (piece == selectedPiece && !pieceMoving) {
        const std::optional<Cell> cell = cellAt(sprite->convertToNodeSpace(at));
        if (cell && std::find(currentSuggestions.begin(), currentSuggestions.end(), *cell) !=
                        currentSuggestions.end()) {
            hand->movePieceToPos(cell->col, cell->row, piece, false);
            return;
        }
    }
    button->setLocalZOrder(kRestingPieceZ);
    hand->setPiecePosition(piece, getBoardHeight());
}

void Board::hoverAt(rl::Vec2 at) {
    if (hoverMark == nullptr) {
        return;
    }
    const std::optional<Cell> cell = cellAt(sprite->convertToNodeSpace(at));
    Piece* piece = cell ? getPieceAdGrid(cell->col, cell->row) : nullptr;
    const bool show = piece != nullptr && piece != selectedPiece && !piece->isDragging() &&
                      isMovable(piece);
    if (show) {
        hoverMark->setPosition(piece->getButton()->getPosition());
    }
    if (hoverMark->isVisible() != show) {
        hoverMark->setVisible(show);
    }
}

void Board::refreshCheckMark() {
    if (checkMark == nullptr || !bottomHand || !topHand) {
        return;
    }
    Hand* toMove = bottomHand->getPieceColor() == (game.redToMove() ? COLOR_RED : COLOR_GREEN)
                       ? bottomHand.get()
                       : topHand.get();
    Piece* general = toMove->getKing();
    const bool inCheck = general != nullptr && isPlayerKingAttacked(toMove);
    if (inCheck) {
        checkMark->setPosition(toMove->getBoardPosition(general->getX(), general->getY(),
                                                        getBoardHeight()));
    }
    if (checkMark->isVisible() != inCheck) {
        checkMark->setVisible(inCheck);
        if (delegate != nullptr) {
            delegate->onCheckChanged(inCheck);
        }
    }
}
