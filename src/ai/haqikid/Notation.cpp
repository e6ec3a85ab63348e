#include "ai/haqikid/Notation.h"

namespace haqikid {

std::string textOf(Move m) {
    const int f = moveFrom(m);
    const int t = moveTo(m);
    return {static_cast<char>('a' + colOf(f)), static_cast<char>('0' + rowOf(f)),
            static_cast<char>('a' + colOf(t)), static_cast<char>('0' + rowOf(t))};
}

Move moveOfText(const std::string& text) {
    auto valid = [](char letter, char digit) {
        return letter >= 'a' && letter <= 'i' && digit >= '0' && digit <= '9';
    };
    if (text.size() != 4 || !valid(text[0], text[1]) || !valid(text[2], text[3])) {
        return 0;
    }
    return makeMove(squareAt(text[1] - '0', text[0] - 'a'), squareAt(text[3] - '0', text[2] - 'a'));
}

bool isLegal(Move m) {
    // Room above the search's own slots, so a check between searches disturbs nothing.
    Move* mid = &S.moveStack[MOVE_STACK_SIZE - NODE_SLOTS / 2];
    Move* first = mid;
    Move* end = mid;
    if (!generateMoves(S.Side, mid, first, end, false)) {
        return false;
    }
    for (Move* g = first; g < end; ++g) {
        if ((*g & 0xFFFF) != (m & 0xFFFF)) {
            continue;
        }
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
        const bool safe = !StupidInCheck(S.Side, S.pos[S.Side]);
        S.pos[a] = static_cast<std::uint8_t>(f);
        S.at(f) = static_cast<std::uint8_t>(a);
        S.at(t) = static_cast<std::uint8_t>(b);
        if (b != 0) {
            S.pos[b] = static_cast<std::uint8_t>(t);
        }
        return safe;
    }
    return false;
}

} // namespace haqikid
