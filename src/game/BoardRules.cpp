// The move rules of the board: per-piece destinations, the attack test on a general and
// the legal filter that tries each move on the live grids and undoes it. No caches: every
// answer comes from the grids as they stand.
#include "game/Board.h"

#include "game/Hand.h"
#include "game/HandPosition.h"
#include "game/Piece.h"
#include "game/PieceType.h"
#include "log/Log.h"

namespace {

struct Step {
    int dc;
    int dr;
};

// Left, right, up, down.
constexpr Step RAYS[4] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
constexpr Step HORSE[8] = {{1, 2}, {1, -2}, {-1, 2}, {-1, -2}, {2, 1}, {2, -1}, {-2, 1}, {-2, -1}};
constexpr Step GENERAL[4] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
constexpr Step ADVISOR[4] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
constexpr Step ELEPHANT[4] = {{-2, -2}, {-2, 2}, {2, -2}, {2, 2}};

constexpr bool inPalace(int col, int row) {
    return col >= 3 && col <= 5 && (row <= 2 || row >= 7);
}

constexpr int sign(int v) {
    return (v > 0) - (v < 0);
}

} // namespace

int Board::getPieceTypeAtGrid(int col, int row) const {
    return typeGrid[row][col];
}

Piece* Board::getPieceAdGrid(int col, int row) const {
    XQLOG("get piece at gr: %d, %d", col, row);
    return pieceGrid[row][col];
}

bool Board::isCatchEnemyAtPos(int col, int row, const Piece* piece) const {
    if (!isOnBoard(col, row)) {
        return false;
    }
    const Piece* there = pieceGrid[row][col];
    return there != nullptr && there->getColor() != piece->getColor();
}

bool Board::isGridAvailable(int col, int row, const Piece* piece) const {
    if (piece->getType() == PIECE_PHAO) {
        return isPhaoGridAvailable(col, row, piece);
    }
    if (!isOnBoard(col, row)) {
        return false;
    }
    const Piece* there = pieceGrid[row][col];
    return there == nullptr || there->getColor() != piece->getColor();
}

bool Board::isPhaoGridAvailable(int col, int row, const Piece* cannon) const {
    if (!isOnBoard(col, row)) {
        return false;
    }
    if (typeGrid[row][col] == EMPTY_GRID) {
        return true;
    }
    return isPhaoCatchOtherPiece(col, row, cannon);
}

bool Board::isPhaoCatchOtherPiece(int col, int row, const Piece* cannon) const {
    if (!isCatchEnemyAtPos(col, row, cannon)) {
        return false;
    }
    const int cc = cannon->getX();
    const int cr = cannon->getY();
    if (cc != col && cr != row) {
        return false;
    }
    const int dc = sign(col - cc);
    const int dr = dc != 0 ? 0 : sign(row - cr);
    int between = 0;
    for (int c = cc + dc, r = cr + dr; c != col || r != row; c += dc, r += dr) {
        if (typeGrid[r][c] != EMPTY_GRID) {
            ++between;
        }
    }
    // An adjacent target has nothing between it and the cannon, so it fails here too.
    return between == 1;
}

bool Board::isEnemyKingAtGrid(int col, int row, const Piece* piece, Hand*) const {
    const int cell = typeGrid[row][col];
    if (cell != RED_TUONG && cell != GREEN_TUONG) {
        return false;
    }
    XQLOG("get piece at gr: %d, %d", col, row);
    return colorOfUnique(cell) != piece->getColor();
}

void Board::generateCannonMoves(const Piece* cannon, CellBuffer& out) const {
    const int col = cannon->getX();
    const int row = cannon->getY();
    for (const Step& ray : RAYS) {
        int c = col + ray.dc;
        int r = row + ray.dr;
        // Quiet moves: every cell up to the first piece.
        while (isOnBoard(c, r) && typeGrid[r][c] == EMPTY_GRID) {
            out.push(c, r);
            c += ray.dc;
            r += ray.dr;
        }
        // (c, r) is the screen; the only capture is the first piece behind it, if an enemy.
        c += ray.dc;
        r += ray.dr;
        while (isOnBoard(c, r) && typeGrid[r][c] == EMPTY_GRID) {
            c += ray.dc;
            r += ray.dr;
        }
        if (isCatchEnemyAtPos(c, r, cannon)) {
            out.push(c, r);
        }
    }
}

void Board::generateMoves(Hand* hand, const Piece* piece, CellBuffer& out) const {
    out.clear();
    const int col = piece->getX();
    const int row = piece->getY();
    const auto freeFor = [&](int c, int r) {
        if (!isOnBoard(c, r)) {
            return false;
        }
        const Piece* there = pieceGrid[r][c];
        return there == nullptr || there->getColor() != piece->getColor();
    };
    switch (piece->getType()) {
    case PIECE_XE:
        for (const Step& ray : RAYS) {
            for (int c = col + ray.dc, r = row + ray.dr; isOnBoard(c, r);
                 c += ray.dc, r += ray.dr) {
                const Piece* there = pieceGrid[r][c];
                if (there != nullptr && there->getColor() == piece->getColor()) {
                    break;
                }
                out.push(c, r);
                if (there != nullptr) {
                    break;
                }
            }
        }
        break;
    case PIECE_PHAO:
        generateCannonMoves(piece, out);
        break;
    case PIECE_MA:
        for (const Step& s : HORSE) {
            const int c = col + s.dc;
            const int r = row + s.dr;
            if (!freeFor(c, r)) {
                continue;
            }
            const int legCol = (s.dc == 2 || s.dc == -2) ? col + s.dc / 2 : col;
            const int legRow = (s.dr == 2 || s.dr == -2) ? row + s.dr / 2 : row;
            if (typeGrid[legRow][legCol] == EMPTY_GRID) {
                out.push(c, r);
            }
        }
        break;
    case PIECE_TUONG:
        for (const Step& s : GENERAL) {
            const int c = col + s.dc;
            const int r = row + s.dr;
            if (freeFor(c, r) && inPalace(c, r)) {
                out.push(c, r);
            }
        }
        break;
    case PIECE_XI:
        for (const Step& s : ADVISOR) {
            const int c = col + s.dc;
            const int r = row + s.dr;
            if (freeFor(c, r) && inPalace(c, r)) {
                out.push(c, r);
            }
        }
        break;
    case PIECE_BO:
        for (const Step& s : ELEPHANT) {
            const int c = col + s.dc;
            const int r = row + s.dr;
            if (freeFor(c, r) && typeGrid[row + s.dr / 2][col + s.dc / 2] == EMPTY_GRID &&
                hand->isPosInHouse(r)) {
                out.push(c, r);
            }
        }
        break;
    case PIECE_TOT: {
        const int forward = hand->getHandPosition() == HAND_BOTTOM ? row + 1 : row - 1;
        if (freeFor(col, forward)) {
            out.push(col, forward);
        }
        if (!hand->isPieceInHouse(piece)) {
            if (freeFor(col - 1, row)) {
                out.push(col - 1, row);
            }
            if (freeFor(col + 1, row)) {
                out.push(col + 1, row);
            }
        }
        break;
    }
    default:
        break;
    }
}

CellList Board::getPieceAvailableMoves(Hand* hand, Piece* piece) {
    CellBuffer buffer;
    generateMoves(hand, piece, buffer);
    return CellList(buffer.begin(), buffer.end());
}

bool Board::attacksEnemyKing(Hand* hand, const Piece* piece) const {
    CellBuffer buffer;
    generateMoves(hand, piece, buffer);
    for (const Cell& cell : buffer) {
        if (isEnemyKingAtGrid(cell.col, cell.row, piece, hand)) {
            return true;
        }
    }
    return false;
}

bool Board::isEnemyKingAttacked(Hand* hand, Piece* piece) {
    return attacksEnemyKing(hand, piece);
}

bool Board::isPlayerKingAttacked(Hand* hand) {
    Hand* opponent = getOtherHand(hand);
    for (const Piece* piece : opponent->attackerList()) {
        if (attacksEnemyKing(opponent, piece)) {
            return true;
        }
    }
    for (const Piece* piece : opponent->totList()) {
        if (attacksEnemyKing(opponent, piece)) {
            return true;
        }
    }
    const Piece* own = hand->getKing();
    const Piece* enemy = opponent->getKing();
    if (own == nullptr || enemy == nullptr || own->getX() != enemy->getX()) {
        return false;
    }
    const int col = own->getX();
    const int low = own->getY() < enemy->getY() ? own->getY() : enemy->getY();
    const int high = own->getY() < enemy->getY() ? enemy->getY() : own->getY();
    for (int r = low + 1; r < high; ++r) {
        if (typeGrid[r][col] != EMPTY_GRID) {
            return false;
        }
    }
    return true;
}

bool Board::checkPlayerKingBeforeMove(Hand* hand, Piece* piece, int col, int row) {
    hand->movePieceToPos(col, row, piece, true);
    return isPlayerKingAttacked(hand);
}

void Board::revertGameState(Hand*, Piece* piece) {
    typeGrid = savedTypeGrid;
    pieceGrid = savedPieceGrid;
    bottomHand->undoRemovePiece();
    topHand->undoRemovePiece();
    piece->undoMove();
}

void Board::filterLegal(Hand* hand, Piece* piece, const Cell* begin, const Cell* end,
                        CellList& out) {
    for (const Cell* cell = begin; cell != end; ++cell) {
        const bool attacked = checkPlayerKingBeforeMove(hand, piece, cell->col, cell->row);
        revertGameState(hand, piece);
        if (!attacked) {
            out.push_back(*cell);
        }
    }
}

CellList Board::sortAvailableMoves(Hand* hand, Piece* piece, const CellList& moves) {
    CellList legal;
    legal.reserve(moves.size());
    filterLegal(hand, piece, moves.data(), moves.data() + moves.size(), legal);
    return legal;
}

bool Board::checkCanMove(Hand* hand) {
    legalMoves.clear();
    bool any = false;
    // A trial capture puts a piece back at the end of its list, so walk a copy.
    const std::vector<Piece*> pieces = hand->pieceList();
    CellBuffer pseudo;
    for (Piece* piece : pieces) {
        generateMoves(hand, piece, pseudo);
        CellList& legal = legalMoves[piece];
        legal.reserve(pseudo.size());
        filterLegal(hand, piece, pseudo.begin(), pseudo.end(), legal);
        any = any || !legal.empty();
    }
    return any;
}

bool Board::checkAttackedAfterPieceMoved(Hand* hand, Piece* piece) {
    if (piece->getType() == PIECE_TOT && attacksEnemyKing(hand, piece)) {
        return true;
    }
    for (const Piece* attacker : hand->attackerList()) {
        if (attacksEnemyKing(hand, attacker)) {
            return true;
        }
    }
    return false;
}
