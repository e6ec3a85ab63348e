// The FEN reader: any text is either refused with a message or read into a position that
// writes back to FEN and reads again as the same position.
#include "FuzzTarget.h"

#include "game/Fen.h"

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FenPosition position{};
    std::string error;
    if (!parseFen(text, position, error)) {
        fuzzCheck(!error.empty(), "a refused FEN says why");
        return 0;
    }
    const std::string written = toFen(position);
    FenPosition again{};
    std::string againError;
    fuzzCheck(parseFen(written, again, againError), "a written FEN reads again");
    fuzzCheck(again.cells == position.cells && again.redToMove == position.redToMove,
              "a written FEN reads as the same position");
    return 0;
}
