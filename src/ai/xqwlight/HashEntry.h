#pragma once

#include "ai/xqwlight/Position.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One slot of a search's transposition table, and how both searchers read and write it.
namespace xqwlight {

enum HashFlag : std::uint8_t { BOUND_UPPER = 1, BOUND_LOWER = 2, BOUND_EXACT = 3 };

struct HashEntry {
    std::uint8_t depth;
    std::uint8_t flag;
    std::int16_t value;
    std::uint16_t move;
    std::uint16_t generation; // the search that stored it (0 in the depth levels' searches)
    std::uint32_t lock0;
    std::uint32_t lock1;
};
static_assert(sizeof(HashEntry) == 16);

// Whether the entry is the position's (both locks match).
inline bool HoldsPosition(const HashEntry& entry, const PositionStruct& pos) {
    return entry.lock0 == pos.zobrist.lock0 && entry.lock1 == pos.zobrist.lock1;
}

// The entry's value for the position when it decides the node at this depth and window,
// else -MATE_SCORE; hashMove is the entry's move (0 when the entry is another position's).
// Mate scores are stored from the node and read back from the root (nPly).
int ProbeHashEntry(const HashEntry& entry, const PositionStruct& pos, int alpha, int beta,
                   int depth, int& hashMove);
// Stores a result unless the entry holds a deeper one of the same search; a mate score
// without a move, or a banned (repetition) score without one, is not stored.
void StoreHashEntry(HashEntry& entry, std::uint16_t generation, const PositionStruct& pos,
                    int flag, int value, int depth, int mv);

// The position's entry in `table` (of `size` entries, a power of two) whose positions share
// buckets of `bucket` entries (a power of two) by key; null when none holds it.
const HashEntry* FindHashEntry(const PositionStruct& pos, const HashEntry* table,
                               std::size_t size, std::size_t bucket = 1);

// The line from the position: firstMove, then each following position's entry move in
// `table` (as FindHashEntry reads it), at most maxLength moves, ending at a move that is not
// legal, a position not in the table or a repetition. The position is left as found.
std::vector<int> HashLine(PositionStruct& pos, int firstMove, int maxLength,
                          const HashEntry* table, std::size_t size, std::size_t bucket = 1);

} // namespace xqwlight
