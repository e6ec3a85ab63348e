// Builds the XQWLight opening book. Reads rows of (moves so far, move, weight) in ICCS
// coordinates, replays every line from the start position on the engine's own position,
// and writes one 8-byte record per (lock1 of the position, move) with the weights of
// equal records summed, sorted by lock. A position that is its own mirror image (the
// start) also gets the mirrored moves, splitting the weight, because the engine only
// looks a position up mirrored when it is absent. Any illegal move fails the build.

#include "TsvLine.h"

#include "ai/xqwlight/Notation.h"
#include "ai/xqwlight/OpeningBook.h"
#include "ai/xqwlight/Position.h"
#include "ai/xqwlight/Zobrist.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace xqwlight;

namespace {

bool playIccs(PositionStruct& pos, const std::string& iccs) {
    const int mv = MoveFromIccs(iccs);
    return mv != 0 && pos.LegalMove(mv) && pos.MakeMove(mv);
}

bool isOwnMirror(const PositionStruct& pos, PositionStruct& scratch) {
    pos.Mirror(scratch);
    return std::memcmp(pos.squares, scratch.squares, sizeof(pos.squares)) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bookbuilder OPENINGS.tsv BOOK.DAT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "bookbuilder: cannot read " << argv[1] << "\n";
        return 1;
    }
    auto tables = std::make_unique<ZobristTables>();
    tables->Fill();
    PositionStruct pos(*tables);
    PositionStruct mirror(*tables);

    std::map<std::pair<std::uint32_t, int>, unsigned> weights;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        tsv::trimLineEnd(line);
        if (line.empty() || line.rfind("moves_before", 0) == 0) {
            continue;
        }
        const std::vector<std::string> fields = tsv::splitLine(line);
        if (fields.size() < 3) {
            std::cerr << argv[1] << ":" << lineNumber << ": expected moves, move, weight\n";
            return 1;
        }
        pos.Startup();
        std::istringstream before(fields[0]);
        std::string iccs;
        while (before >> iccs) {
            if (!playIccs(pos, iccs)) {
                std::cerr << argv[1] << ":" << lineNumber << ": illegal move " << iccs << "\n";
                return 1;
            }
        }
        const int mv = MoveFromIccs(fields[1]);
        unsigned weight = 0;
        try {
            weight = static_cast<unsigned>(std::stoul(fields[2]));
        } catch (const std::exception&) {
            std::cerr << argv[1] << ":" << lineNumber << ": bad weight " << fields[2] << "\n";
            return 1;
        }
        if (mv == 0 || !pos.LegalAndSafe(mv)) {
            std::cerr << argv[1] << ":" << lineNumber << ": illegal move " << fields[1] << "\n";
            return 1;
        }
        const std::uint32_t lock = pos.zobrist.lock1;
        const int mirrored = MirrorMove(mv);
        if (mirrored != mv && isOwnMirror(pos, mirror)) {
            const unsigned half = std::max(1u, weight / 2);
            weights[{lock, mv}] += half;
            weights[{lock, mirrored}] += half;
        } else {
            weights[{lock, mv}] += weight;
        }
    }

    if (weights.size() > static_cast<std::size_t>(BOOK_CAPACITY)) {
        std::cerr << "bookbuilder: " << weights.size() << " records, more than " << BOOK_CAPACITY
                  << "\n";
        return 1;
    }
    // std::map orders by (lock, move): sorted by lock as the engine's lookup needs.
    std::vector<unsigned char> bytes;
    bytes.reserve(weights.size() * BOOK_RECORD_BYTES);
    for (const auto& [key, weight] : weights) {
        BookEntry entry;
        entry.lock = key.first;
        entry.move = static_cast<std::uint16_t>(key.second);
        entry.weight = static_cast<std::uint16_t>(std::min(weight, 65535u));
        unsigned char record[BOOK_RECORD_BYTES];
        EncodeBookEntry(entry, record);
        bytes.insert(bytes.end(), record, record + BOOK_RECORD_BYTES);
    }
    const std::string target = argv[2];
    const std::string temporary = target + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "bookbuilder: cannot write " << temporary << "\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::cerr << "bookbuilder: cannot replace " << target << "\n";
        return 1;
    }
    std::cout << "bookbuilder: " << weights.size() << " records\n";
    return 0;
}
