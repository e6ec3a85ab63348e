#pragma once

#include "ai/external/EngineMoveText.h"
#include "ai/external/EngineSearch.h"
#include "ai/external/RulesLine.h"

#include <optional>
#include <string_view>
#include <vector>

namespace external {

// What one "info" line of an engine's search tells: the depth, the score turned to red's
// view, and the line cut before its first move that is not legal where it stands.
struct InfoLine {
    int depth = 0;
    Score score;
    std::vector<Move> line;
};

// The line's report when it is an info line with a score and a line whose first move is
// legal in `position`; nullopt for every other line (progress without a line, strings,
// noise). Only the first "score" and "pv" count; a malformed number drops the line.
std::optional<InfoLine> readInfoLine(std::string_view text, const RulesLine& position,
                                     RankBase base);

} // namespace external
