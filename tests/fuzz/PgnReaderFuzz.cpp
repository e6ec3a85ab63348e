// The PGN reader: any text is either refused whole, with a message and no game, or read into
// games that, written in every notation, read back as the same games.
#include "FuzzTarget.h"

#include "notation/Pgn.h"

#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<notation::GameRecord> games;
    std::string error;
    if (!notation::readPgn(text, games, error)) {
        fuzzCheck(!error.empty(), "a refused record says why");
        fuzzCheck(games.empty(), "a refused record loads no game");
        return 0;
    }
    for (notation::Notation format : notation::ALL_NOTATIONS) {
        const std::string written = notation::writePgn(games, format);
        std::vector<notation::GameRecord> again;
        std::string againError;
        fuzzCheck(notation::readPgn(written, again, againError), "written games read again");
        fuzzCheck(again.size() == games.size(), "written games read as as many games");
        for (std::size_t i = 0; i < games.size(); ++i) {
            fuzzCheck(again[i].moves == games[i].moves, "written moves read as the same moves");
            fuzzCheck(again[i].result == games[i].result, "the result survives writing");
            fuzzCheck(toFen(again[i].start) == toFen(games[i].start), "the start survives writing");
        }
    }
    return 0;
}
