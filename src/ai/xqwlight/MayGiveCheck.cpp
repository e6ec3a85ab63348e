/*
 * Judges a quiet move by geometry alone, on the board before the move, so a true answer still
 * needs the move made to confirm it.
 */
#include "ai/xqwlight/MayGiveCheck.h"

#include <cstdlib>

namespace xqwlight {

bool MayGiveCheck(const PositionStruct& pos, int mv) {
    const int king = pos.KingSquare(1 - pos.sdPlayer);
    if (king == 0) {
        return false;
    }
    const int src = Src(mv);
    const int dst = Dst(mv);
    if (SameFile(src, king) || SameRank(src, king) || SameFile(dst, king) ||
        SameRank(dst, king)) {
        return true;
    }
    const int dx = std::abs(FileX(src) - FileX(king));
    const int dy = std::abs(RankY(src) - RankY(king));
    // A mover diagonally beside the king stands on a horse's leg square, so its leaving can
    // uncover that check.
    if (dx == 1 && dy == 1) {
        return true;
    }
    if ((pos.squares[src] & 7) == KIND_HORSE) {
        const int hx = std::abs(FileX(dst) - FileX(king));
        const int hy = std::abs(RankY(dst) - RankY(king));
        return (hx == 1 && hy == 2) || (hx == 2 && hy == 1);
    }
    return false;
}

} // namespace xqwlight
