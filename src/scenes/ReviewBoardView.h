#pragma once

#include "engine/Node.h"

#include <array>
#include "game/Fen.h"
#include "game/Move.h"

// A position of a game under review, drawn on the live board's image: the pieces where they
// stood and the marks of the move that led there. Its owner hides the live pieces and marks
// meanwhile; it swallows every touch on the board, so nothing of the game in progress
// changes while it is shown. Added as a child of the board image.
//
// Named REVIEW_BOARD for scripts. Main thread only.
class ReviewBoardView : public rl::Node {
public:
    static constexpr const char* kName = "REVIEW_BOARD";

    // Over a board image of the skin, of the given content size.
    static rl::Ptr<ReviewBoardView> create(const std::string& boardImage, int skin,
                                           rl::Size boardSize);

    // The position, and the last move (Move::none() for none) marked.
    void show(const FenPosition& position, Move lastMove);
    const FenPosition& shownPosition() const { return shown_; }
    // Pieces upright on a board turned round (the view turns with the board).
    void setPiecesTurned(bool turned);
    // The game's squares stand on the board as the live board shows them: with red at the
    // top they are turned round (row 9 - r, column 8 - c). Takes effect at the next show.
    void setRedAtTop(bool redAtTop);

private:
    bool initWith(const std::string& boardImage, int skin, rl::Size boardSize);
    rl::Vec2 pointOf(Cell cell) const;

    int skin_ = 1;
    rl::Size boardSize_;
    rl::Node* pieces_ = nullptr;
    // The piece shown on each cell, [row][col] (children of pieces_).
    std::array<std::array<rl::Node*, 9>, 10> sprites_{};
    rl::Node* fromMark_ = nullptr;
    rl::Node* toMark_ = nullptr;
    FenPosition shown_{};
    bool hasShown_ = false;
    bool turned_ = false;
    bool redAtTop_ = false;
};
