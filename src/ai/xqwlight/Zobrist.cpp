/*
 * Fills the hash tables from one generator: Fill resets it once, then each word takes the next
 * four bytes of the same stream, so the order of the draws decides every value and a changed order
 * would no longer match a book keyed by lock1.
 */
#include "ai/xqwlight/Zobrist.h"

#include <utility>

namespace xqwlight {

void RC4Struct::InitZero() {
    for (int n = 0; n < 256; ++n) {
        state[n] = static_cast<std::uint8_t>(n);
    }
    int k = 0;
    for (int n = 0; n < 256; ++n) {
        k = (k + state[n]) & 255;
        std::swap(state[n], state[k]);
    }
    i = 0;
    j = 0;
}

std::uint8_t RC4Struct::NextByte() {
    i = (i + 1) & 255;
    j = (j + state[i]) & 255;
    std::swap(state[i], state[j]);
    return state[(state[i] + state[j]) & 255];
}

std::uint32_t RC4Struct::NextLong() {
    // Separate statements fix the order of the draws; operands of | in one expression could be
    // evaluated in any order.
    const std::uint32_t b0 = NextByte();
    const std::uint32_t b1 = NextByte();
    const std::uint32_t b2 = NextByte();
    const std::uint32_t b3 = NextByte();
    return b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
}

namespace {
ZobristKey draw(RC4Struct& rc4) {
    ZobristKey z;
    z.key = rc4.NextLong();
    z.lock0 = rc4.NextLong();
    z.lock1 = rc4.NextLong();
    return z;
}
} // namespace

void ZobristTables::Fill() {
    RC4Struct rc4;
    rc4.InitZero();
    ZobristSide = draw(rc4);
    for (auto& row : ZobristPiece) {
        for (auto& entry : row) {
            entry = draw(rc4);
        }
    }
}

} // namespace xqwlight
