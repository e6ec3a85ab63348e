/*
 * Builds the board and keeps three views of it in step: the pieces owned by the two hands, the
 * pointer grid in board cells, and the Game, which holds the position the rules work on. Setup
 * goes from createHands() through piece creation to addPieceFromHand(), which fills the grid and
 * restarts the game from it. During play the direction is reversed: onPieceMoveToPos() changes the
 * game first and the grid after it. Coordinates pass through toGameCell() on the way to the game,
 * because the two frames differ when red is at the top.
 */
#include "game/Board.h"

#include "game/BoardGeometry.h"
#include "game/Hand.h"
#include "game/HandPosition.h"
#include "game/ImageNames.h"
#include "game/Piece.h"
#include "game/PieceType.h"
#include "log/Log.h"

std::unique_ptr<Board> Board::createWithSkin(int skin) {
    std::unique_ptr<Board> board(new Board());
    board->initWithSkin(skin);
    return board;
}

void Board::initWithSkin(int newSkin) {
    skin = newSkin;
    image = images::board(skin);
    sprite = rl::Sprite::create(image);
    pieceOffset = pieceOffsetFor(skin);
    clearGrids();
}

// The board image may outlive the board in its scene: its suggestion buttons call into the
// hands, so they go first. The robot stops as it is destroyed.
Board::~Board() {
    XQ_ENTER("virtual Board::~Board()");
    if (sprite) {
        removeAllSuggestions();
    }
}

// The pointers are nulled before resetGame(), which reads through each non-null one; the game then
// starts over on an empty position with the same side to move.
void Board::clearGrids() {
    for (auto& row : pieceGrid) {
        row.fill(nullptr);
    }
    resetGame(game.redToMove());
}

Cell Board::toGameCell(Cell boardCell) const {
    // Turning round twice gives the cell back, so the same function serves both directions. With
    // red at the top, board column 0, row 9 is game column 8, row 0.
    return redAtTop ? turnedRound(boardCell) : boardCell;
}

Move Board::toGameMove(const Move& boardMove) const {
    if (boardMove.isNone()) {
        return boardMove;
    }
    return Move{toGameCell(boardMove.from), toGameCell(boardMove.to)};
}

Hand* Board::handOf(int color) const {
    // A colour that is not the bottom hand's gives the top hand without a check of its colour, and
    // null before the hands exist.
    return bottomHand && bottomHand->getPieceColor() == color ? bottomHand.get() : topHand.get();
}

void Board::resetGame(bool redToMove) {
    FenPosition position;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int col = 0; col < BOARD_COLS; ++col) {
            const Piece* piece = pieceGrid[row][col];
            const Cell square = toGameCell(Cell{col, row});
            position.cells[square.row][square.col] =
                piece != nullptr ? piece->getUniqueType() : EMPTY_GRID;
        }
    }
    position.redToMove = redToMove;
    game.reset(position);
}

void Board::setFirstHand(Hand* hand) {
    firstHand = hand;
    // Once plies exist only the pointer changes, since a reset would start the game over and lose
    // them.
    if (game.plies().empty()) {
        resetGame(hand->getPieceColor() == COLOR_RED);
    }
}

void Board::createHands(bool redOnTop) {
    legalMoves.clear();
    topHand.reset();
    bottomHand.reset();
    // Has to be set before the pieces are added, because resetGame() turns the cells according to
    // it.
    redAtTop = redOnTop;
    clearGrids();
    bottomHand = Hand::initWithInfo(HAND_BOTTOM, redOnTop ? COLOR_GREEN : COLOR_RED);
    topHand = Hand::initWithInfo(HAND_TOP, redOnTop ? COLOR_RED : COLOR_GREEN);
    for (Hand* hand : {bottomHand.get(), topHand.get()}) {
        hand->setBoardType(skin);
        hand->setDelegate(this);
        hand->setBoardHeight(getBoardHeight());
    }
}

void Board::setUpStartPosition(bool redOnTop) {
    createHands(redOnTop);
    bottomHand->initBoardOnGameBegin();
    topHand->initBoardOnGameBegin();
    addPieceFromHand(bottomHand.get());
    addPieceFromHand(topHand.get());
}

// All checks come before createHands(), so a refused position leaves the current game intact. Two
// generals on one side and one on the other give counts of 2 and 1 and are refused.
bool Board::setUpPosition(const FenPosition& position) {
    int generals[2] = {0, 0};
    for (const auto& row : position.cells) {
        for (int cell : row) {
            if (cell < 0 || cell > EMPTY_GRID) {
                return false;
            }
            if (cell == RED_TUONG || cell == GREEN_TUONG) {
                ++generals[colorOfUnique(cell)];
            }
        }
    }
    if (generals[0] != 1 || generals[1] != 1) {
        return false;
    }
    // With red at the bottom, game squares and board cells coincide, so placePiecesOf() can use
    // the position's indexes directly.
    createHands(false);
    placePiecesOf(position);
    return true;
}

// Each side's pieces are created from its own back rank forwards, column 0 to 8, as the
// start layout creates them, so that the start position set up either way lists its
// pieces in the same order.
void Board::placePiecesOf(const FenPosition& position) {
    for (Hand* hand : {bottomHand.get(), topHand.get()}) {
        const bool bottom = hand->getHandPosition() == HAND_BOTTOM;
        hand->setYList(bottom ? std::vector<int>{0, 1, 2, 3, 4} : std::vector<int>{9, 8, 7, 6, 5});
        for (int i = 0; i < BOARD_ROWS; ++i) {
            // For the top hand i = 0 is row 9 and i = 9 is row 0. The whole board is scanned for
            // both hands because a piece may stand on the other side's half.
            const int row = bottom ? i : BOARD_ROWS - 1 - i;
            for (int col = 0; col < BOARD_COLS; ++col) {
                const int cell = position.cells[row][col];
                if (cell != EMPTY_GRID && colorOfUnique(cell) == hand->getPieceColor()) {
                    hand->createPieceAt(typeOfUnique(cell), col, row);
                }
            }
        }
        addPieceFromHand(hand);
    }
}

FenPosition Board::toFenPosition(bool redToMove) const {
    FenPosition position = game.position();
    position.redToMove = redToMove;
    return position;
}

void Board::addPieceFromHand(Hand* hand) {
    for (Piece* piece : hand->pieceList()) {
        hand->setPiecePosition(piece, getBoardHeight());
        sprite->addChild(piece->getButton(), 1);
        pieceGrid[piece->getY()][piece->getX()] = piece;
    }
    // Runs once the hand's pieces are all on the grid. It restarts the game, so this method
    // belongs to setup; after the first of two hands the game holds one side only.
    resetGame(game.redToMove());
}

float Board::getBoardHeight() const {
    return sprite->getContentSize().height;
}

float Board::getBoardWidth() const {
    return sprite->getContentSize().width;
}

Hand* Board::getOtherHand(const Hand* hand) const {
    return hand == bottomHand.get() ? topHand.get() : bottomHand.get();
}

// The move was offered by the legal-move map, so the game takes it as it stands; an
// instant move (no animation) only changes the position.
void Board::onPieceMoveToPos(Hand* hand, Piece* piece, int fromCol, int fromRow, int toCol,
                             int toRow, bool animated) {
    Hand* other = getOtherHand(hand);
    // Must be read before game.place() puts the mover on the target square. The captured piece is
    // likewise taken from the grid before its cell is overwritten below.
    const bool captured = game.at(toGameCell(Cell{toCol, toRow})) != EMPTY_GRID;
    if (captured) {
        XQLOG("get piece at gr: %d, %d", toCol, toRow);
        other->onPieceGetCaught(pieceGrid[toRow][toCol], animated);
    }
    // The grid keeps board cells while the game gets turned ones: with red at the top, column 0
    // from row 9 to 8 is placed as column 8 from row 0 to 1.
    game.place(toGameMove(Move{{fromCol, fromRow}, {toCol, toRow}}));
    pieceGrid[fromRow][fromCol] = nullptr;
    pieceGrid[toRow][toCol] = piece;
    // Without animation the turn flow in completeMove() is skipped, so whatever follows the move
    // is left to the caller.
    if (!animated) {
        return;
    }
    completeMove(MoveRecord{hand, piece, fromCol, fromRow, toCol, toRow, captured});
}
