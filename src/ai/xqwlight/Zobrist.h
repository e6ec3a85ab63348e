#pragma once

#include <cstdint>

// Zobrist hashing for the XQWLight position. The words are drawn from an RC4 keystream
// with an all-zero key, so every run (and every program that follows the same recipe)
// gets the same words; the opening book is keyed by them.
namespace xqwlight {

// Three independent 32-bit words: `key` indexes the hash table, `lock0`/`lock1` verify
// its entries, `lock1` is the book key.
struct ZobristKey {
    std::uint32_t key = 0;
    std::uint32_t lock0 = 0;
    std::uint32_t lock1 = 0;

    void Xor(const ZobristKey& other) {
        key ^= other.key;
        lock0 ^= other.lock0;
        lock1 ^= other.lock1;
    }
};

// The RC4 keystream generator.
struct RC4Struct {
    std::uint8_t state[256];
    int i = 0;
    int j = 0;

    void InitZero();
    std::uint8_t NextByte();
    // Four keystream bytes, the first one lowest.
    std::uint32_t NextLong();
};

// One set of hash words: the side word and one triple per piece row and square. Red
// piece code pc uses row pc - 8, black row pc - 9.
struct ZobristTables {
    ZobristKey ZobristSide;
    ZobristKey ZobristPiece[14][256];

    // Draws the side word, then rows 0..13 by square, each as key, lock0, lock1.
    void Fill();
};

} // namespace xqwlight
