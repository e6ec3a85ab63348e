/*
 * Reads and writes search results in a hash table and follows its stored moves to rebuild a line
 * of play. Win and loss scores are kept relative to the stored position, not the search root, so
 * StoreHashEntry moves them away from zero by the current ply and ProbeHashEntry moves them back.
 */
#include "ai/xqwlight/HashEntry.h"

namespace xqwlight {

// A result of -MATE_SCORE means no usable value; hashMove may still hold the entry's move then.
int ProbeHashEntry(const HashEntry& entry, const PositionStruct& pos, int alpha, int beta,
                   int depth, int& hashMove) {
    if (!HoldsPosition(entry, pos)) {
        hashMove = 0;
        return -MATE_SCORE;
    }
    hashMove = entry.move;
    int value = entry.value;
    bool mate = false;
    if (value > WIN_SCORE) {
        if (value < BANNED_SCORE) {
            return -MATE_SCORE;
        }
        // A win of V stored at ply 4 is kept as V + 4 and read at ply 6 as V - 2, two plies
        // further from the root.
        value -= pos.nPly;
        mate = true;
    } else if (value < -WIN_SCORE) {
        if (value > -BANNED_SCORE) {
            return -MATE_SCORE;
        }
        value += pos.nPly;
        mate = true;
    }
    // A mate score skips the depth test, but a bound must still cut off against alpha or beta.
    if (entry.depth >= depth || mate) {
        if (entry.flag == BOUND_LOWER) {
            return value >= beta ? value : -MATE_SCORE;
        }
        if (entry.flag == BOUND_UPPER) {
            return value <= alpha ? value : -MATE_SCORE;
        }
        return value;
    }
    return -MATE_SCORE;
}

void StoreHashEntry(HashEntry& entry, std::uint16_t generation, const PositionStruct& pos,
                    int flag, int value, int depth, int mv) {
    // Within one generation a deeper result stays: depth 5 survives a store at depth 3, while an
    // equal depth or another generation is overwritten.
    if (entry.depth > depth && entry.generation == generation) {
        return;
    }
    int stored = value;
    if (value > WIN_SCORE) {
        if (mv == 0 && value <= BANNED_SCORE) {
            return;
        }
        stored = value + pos.nPly;
    } else if (value < -WIN_SCORE) {
        if (mv == 0 && value >= -BANNED_SCORE) {
            return;
        }
        stored = value - pos.nPly;
    }
    entry = HashEntry{static_cast<std::uint8_t>(depth),
                      static_cast<std::uint8_t>(flag),
                      static_cast<std::int16_t>(stored),
                      static_cast<std::uint16_t>(mv),
                      generation,
                      pos.zobrist.lock0,
                      pos.zobrist.lock1};
}

const HashEntry* FindHashEntry(const PositionStruct& pos, const HashEntry* table,
                               std::size_t size, std::size_t bucket) {
    // With powers of two the mask picks the start of a bucket: size 16 and bucket 4 give mask 12,
    // so key 7 scans entries 4 to 7.
    const HashEntry* first = table + (pos.zobrist.key & (size - bucket));
    for (const HashEntry* e = first; e != first + bucket; ++e) {
        if (HoldsPosition(*e, pos)) {
            return e;
        }
    }
    return nullptr;
}

std::vector<int> HashLine(PositionStruct& pos, int firstMove, int maxLength,
                          const HashEntry* table, std::size_t size, std::size_t bucket) {
    std::vector<int> line;
    int mv = firstMove;
    while (mv != 0 && static_cast<int>(line.size()) < maxLength && pos.LegalMove(mv) &&
           pos.MakeMove(mv)) {
        line.push_back(mv);
        // Stored moves can lead round in a circle, so the line ends with the move that repeats a
        // position.
        if (pos.RepStatus(1) != 0) {
            break;
        }
        const HashEntry* entry = FindHashEntry(pos, table, size, bucket);
        mv = entry != nullptr ? entry->move : 0;
    }
    // One UnmakeMove per recorded move gives the caller its position back.
    for (std::size_t i = 0; i < line.size(); ++i) {
        pos.UnmakeMove();
    }
    return line;
}

} // namespace xqwlight
