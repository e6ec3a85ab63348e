/*
 * Counts leaves by making and unmaking moves depth first; MakeMove refuses a move that leaves the
 * mover in check, so it adds nothing and needs no unmake.
 */
#include "ai/xqwlight/Perft.h"

namespace xqwlight {

std::uint64_t Perft(PositionStruct& pos, int depth) {
    if (depth <= 0) {
        return 1;
    }
    int moves[MOVE_LIST_CAPACITY];
    const int count = pos.GenerateMoves(moves, 0);
    std::uint64_t leaves = 0;
    for (int i = 0; i < count; ++i) {
        if (pos.MakeMove(moves[i])) {
            leaves += depth == 1 ? 1 : Perft(pos, depth - 1);
            pos.UnmakeMove();
        }
    }
    return leaves;
}

} // namespace xqwlight
