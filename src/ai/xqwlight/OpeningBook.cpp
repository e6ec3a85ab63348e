/*
 * Loads a sorted table of book records into memory and draws a move from it by weight. A lookup
 * binary-searches for the position's lock1, tries the mirrored position when that lock is absent,
 * gathers the legal candidates from the run of equal locks, and picks one at random. The search
 * relies on the records being in ascending lock order, which loading does not check.
 */
#include "ai/xqwlight/OpeningBook.h"

#include "log/Log.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace xqwlight {

OpeningBook::OpeningBook() {}

// Writing byte by byte fixes the layout whatever the host's byte order: a lock of 0x11223344 is
// stored as 44 33 22 11. The caller provides room for BOOK_RECORD_BYTES.
void EncodeBookEntry(const BookEntry& entry, unsigned char* out) {
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<unsigned char>(entry.lock >> (8 * i));
    }
    out[4] = static_cast<unsigned char>(entry.move);
    out[5] = static_cast<unsigned char>(entry.move >> 8);
    out[6] = static_cast<unsigned char>(entry.weight);
    out[7] = static_cast<unsigned char>(entry.weight >> 8);
}

BookEntry DecodeBookEntry(const unsigned char* in) {
    BookEntry entry;
    entry.lock = static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8) |
                 (static_cast<std::uint32_t>(in[2]) << 16) |
                 (static_cast<std::uint32_t>(in[3]) << 24);
    entry.move = static_cast<std::uint16_t>(in[4] | (in[5] << 8));
    entry.weight = static_cast<std::uint16_t>(in[6] | (in[7] << 8));
    return entry;
}

bool OpeningBook::Load(const char* path, bool report) {
    if (path == nullptr) {
        return false;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    if (std::fseek(file, 0, SEEK_END) != 0) {
        std::fclose(file);
        return false;
    }
    const long bytes = std::ftell(file);
    // The division drops an incomplete last record (20 bytes give 2 records), and a failed ftell
    // counts as an empty book.
    const long records = bytes < 0 ? 0 : bytes / BOOK_RECORD_BYTES;
    bookSize = static_cast<int>(std::min<long>(records, BOOK_CAPACITY));
    // The old contents are cleared here, after the open and the seek to the end have succeeded, so
    // those failures keep the previous book.
    std::fill(std::begin(bookTable), std::end(bookTable), BookEntry{});
    std::fseek(file, 0, SEEK_SET);
    std::vector<unsigned char> raw(static_cast<std::size_t>(bookSize) * BOOK_RECORD_BYTES);
    // A short read leaves the remaining records zero.
    const std::size_t got = raw.empty() ? 0 : std::fread(raw.data(), 1, raw.size(), file);
    for (std::size_t n = 0; n + BOOK_RECORD_BYTES <= got; n += BOOK_RECORD_BYTES) {
        bookTable[n / BOOK_RECORD_BYTES] = DecodeBookEntry(raw.data() + n);
    }
    std::fclose(file);
    if (report) {
        // A debug line: silent unless verbose (a terminal game prints nothing of it).
        const unsigned recordBytes = BOOK_RECORD_BYTES;
        XQLOG("%s: Success opening book Size = [%d (of %u)].", "LoadBook", bookSize, recordBytes);
    }
    return true;
}

int OpeningBook::SearchBook(const PositionStruct& pos, EngineRandom& random) {
    if (bookSize == 0) {
        return 0;
    }
    const BookEntry* begin = bookTable;
    const BookEntry* end = bookTable + bookSize;
    auto byLock = [](const BookEntry& entry, std::uint32_t lock) { return entry.lock < lock; };

    bool mirrored = false;
    const PositionStruct* probe = &pos;
    // lower_bound lands on the first record with this lock, so the loop below sees the whole run
    // of candidates.
    const BookEntry* found = std::lower_bound(begin, end, pos.zobrist.lock1, byLock);
    if (found == end || found->lock != pos.zobrist.lock1) {
        // The scratch position is built on the first miss and kept, as constructing one allocates
        // a move log.
        if (!mirror_) {
            mirror_ = std::make_unique<PositionStruct>(pos.Tables());
        }
        pos.Mirror(*mirror_);
        probe = mirror_.get();
        mirrored = true;
        found = std::lower_bound(begin, end, probe->zobrist.lock1, byLock);
        if (found == end || found->lock != probe->zobrist.lock1) {
            return 0;
        }
    }

    int moves[BOOK_MAX_CANDIDATES];
    int weights[BOOK_MAX_CANDIDATES];
    int count = 0;
    int sum = 0;
    const std::uint32_t lock = found->lock;
    for (const BookEntry* entry = found; entry != end && entry->lock == lock; ++entry) {
        // Records found through the mirror hold moves of the mirrored board and are turned back
        // before being tested on the real one.
        const int mv = mirrored ? MirrorMove(entry->move) : entry->move;
        if (pos.LegalMove(mv)) {
            moves[count] = mv;
            weights[count] = entry->weight;
            sum += entry->weight;
            if (++count == BOOK_MAX_CANDIDATES) {
                break;
            }
        }
    }
    // Covers both no legal candidate and candidates of weight 0, and keeps the modulo below from
    // dividing by zero.
    if (sum == 0) {
        return 0;
    }
    // Each move owns a stretch of r as long as its weight: with weights 3 and 1, r of 0 to 2 picks
    // the first and 3 the second.
    int r = random.Next() % sum;
    for (int i = 0; i < count; ++i) {
        r -= weights[i];
        if (r < 0) {
            return moves[i];
        }
    }
    return 0;
}

} // namespace xqwlight
