// A player's engine's output: any line is either ignored or read into an info report whose
// line is legal move by move, and a move text is refused or writes back as it was read.
#include "FuzzTarget.h"

#include "ai/external/EngineInfoLine.h"

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FenPosition start{};
    std::string error;
    fuzzCheck(parseFen(START_FEN, start, error), "the start position reads");
    for (const external::RankBase base : {external::RankBase::Zero, external::RankBase::One}) {
        const external::RulesLine position(start);
        if (const std::optional<external::InfoLine> info =
                external::readInfoLine(text, position, base)) {
            fuzzCheck(info->score.known && !info->line.empty(), "an info report has score and line");
            external::RulesLine walk = position;
            for (const Move& move : info->line) {
                fuzzCheck(walk.play(move), "every move of the line is legal in turn");
            }
        }
        if (const std::optional<Move> move = external::parseEngineMove(text, base)) {
            if (!move->isNone()) {
                fuzzCheck(external::formatEngineMove(*move, base) == text,
                          "a move text writes back as it was read");
            }
        }
    }
    return 0;
}
