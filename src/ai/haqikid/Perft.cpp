#include "ai/haqikid/State.h"

namespace haqikid {
namespace {

std::uint64_t perftFrom(int side, int depth, Move* slots) {
    Move* mid = slots + NODE_SLOTS / 2;
    Move* first = mid;
    Move* end = mid;
    if (!generateMoves(side, mid, first, end, false)) {
        return 0; // only reachable from an illegal position
    }
    std::uint64_t count = 0;
    for (Move* m = first; m < end; ++m) {
        const int f = moveFrom(*m);
        const int t = moveTo(*m);
        const int a = S.at(f);
        const int b = S.at(t);
        S.at(f) = 0;
        S.at(t) = static_cast<std::uint8_t>(a);
        S.pos[a] = static_cast<std::uint8_t>(t);
        if (b != 0) {
            S.pos[b] = CAPTURED;
        }
        if (!StupidInCheck(side, S.pos[side])) {
            count += depth == 1 ? 1 : perftFrom(side ^ 48, depth - 1, slots + NODE_SLOTS);
        }
        S.pos[a] = static_cast<std::uint8_t>(f);
        S.at(f) = static_cast<std::uint8_t>(a);
        S.at(t) = static_cast<std::uint8_t>(b);
        if (b != 0) {
            S.pos[b] = static_cast<std::uint8_t>(t);
        }
    }
    return count;
}

} // namespace

bool keepsKingSafe(int side, Move m) {
    const int f = moveFrom(m);
    const int t = moveTo(m);
    const int a = S.at(f);
    const int b = S.at(t);
    S.at(f) = 0;
    S.at(t) = static_cast<std::uint8_t>(a);
    S.pos[a] = static_cast<std::uint8_t>(t);
    if (b != 0) {
        S.pos[b] = CAPTURED;
    }
    const bool safe = !StupidInCheck(side, S.pos[side]);
    S.pos[a] = static_cast<std::uint8_t>(f);
    S.at(f) = static_cast<std::uint8_t>(a);
    S.at(t) = static_cast<std::uint8_t>(b);
    if (b != 0) {
        S.pos[b] = static_cast<std::uint8_t>(t);
    }
    return safe;
}

std::uint64_t perft(int depth) {
    if (depth <= 0) {
        return 1;
    }
    if (depth > MAX_LEVEL) {
        return 0;
    }
    return perftFrom(S.Side, depth, S.moveStack.data());
}

} // namespace haqikid
