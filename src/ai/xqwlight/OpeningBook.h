#pragma once

#include "ai/xqwlight/EngineRandom.h"
#include "ai/xqwlight/Position.h"

#include <cstdint>
#include <memory>

// The opening book: 8-byte little-endian records (lock1 of the position before the
// move, move, weight), sorted by lock, no header. Looked up for the position itself and,
// when it is absent, for its left-right mirror.
namespace xqwlight {

inline constexpr int BOOK_CAPACITY = 16384;
inline constexpr int BOOK_RECORD_BYTES = 8;
inline constexpr int BOOK_MAX_CANDIDATES = 128;

struct BookEntry {
    std::uint32_t lock = 0;
    std::uint16_t move = 0;
    std::uint16_t weight = 0;
};

class OpeningBook {
public:
    OpeningBook();

    // Reads the file; a file that cannot be opened leaves the previous contents. With
    // report set, writes the "LoadBook" line to the debug log.
    // Returns false when the file could not be opened.
    bool Load(const char* path, bool report);
    // A weighted random legal move for the position (its mirror when only that is
    // listed), or 0.
    int SearchBook(const PositionStruct& pos, EngineRandom& random);

    int bookSize = 0;
    BookEntry bookTable[BOOK_CAPACITY];

private:
    // Scratch position for the mirror lookup.
    std::unique_ptr<PositionStruct> mirror_;
};

// Little-endian record codec, shared with the book builder.
void EncodeBookEntry(const BookEntry& entry, unsigned char* out);
BookEntry DecodeBookEntry(const unsigned char* in);

} // namespace xqwlight
