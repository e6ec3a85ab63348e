/*
 * Fills a table with the SplitMix64 sequence, in one fixed order from one fixed seed, and makes
 * keys from its words; changing the seed, the fill order or the table's size changes the keys.
 */
#include "game/PositionKey.h"

#include <array>

namespace {

constexpr std::uint64_t splitmix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct Words {
    std::array<std::array<std::uint64_t, Rules::SIZE>, EMPTY_GRID> pieces{};
    std::uint64_t side = 0;
};

constexpr Words makeWords() {
    Words words;
    std::uint64_t state = 0x52697665724C696Eull;
    for (auto& row : words.pieces) {
        for (auto& word : row) {
            word = splitmix(state);
        }
    }
    words.side = splitmix(state);
    return words;
}

constexpr Words WORDS = makeWords();

} // namespace

namespace positionkey {

std::uint64_t piece(int unique, Rules::Square square) {
    return WORDS.pieces[unique][square];
}

std::uint64_t greenToMove() {
    return WORDS.side;
}

std::uint64_t of(const Rules& rules, int sideToMove) {
    std::uint64_t key = sideToMove == COLOR_GREEN ? WORDS.side : 0;
    for (const Rules::Square s : Rules::boardSquares()) {
        const int value = rules.at(s);
        // The table has rows for identities 0 to 13 only, so an empty square (14) must not index
        // it; it adds nothing to the key.
        if (value < EMPTY_GRID) {
            key ^= WORDS.pieces[value][s];
        }
    }
    return key;
}

} // namespace positionkey
