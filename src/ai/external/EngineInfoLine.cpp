/*
 * Reads one engine "info" line into a depth, a score and a principal line by taking words off the
 * front of a string_view. The score is turned to red's view, and the moves are played on a copy of
 * the given position, so the caller's stays as it was. Without both a score and at least one
 * playable move the result is nullopt.
 */
#include "ai/external/EngineInfoLine.h"

#include <charconv>

namespace external {

namespace {

// The next word of the text (split at spaces and tabs); "" at the end.
std::string_view nextWord(std::string_view& text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        text = {};
        return {};
    }
    text.remove_prefix(start);
    // The last word has no blank after it; min turns npos into the remaining length.
    const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

bool toInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 and only the
    // ptr test rejects it.
    return !text.empty() && ec == std::errc() && ptr == end;
}

} // namespace

std::optional<InfoLine> readInfoLine(std::string_view text, const RulesLine& position,
                                     RankBase base) {
    if (nextWord(text) != "info") {
        return std::nullopt;
    }
    InfoLine info;
    bool depthSeen = false;
    // Words without a branch here are skipped one at a time, their values included.
    for (std::string_view word = nextWord(text); !word.empty(); word = nextWord(text)) {
        if (word == "depth" && !depthSeen) {
            if (!toInt(nextWord(text), info.depth) || info.depth < 0) {
                return std::nullopt;
            }
            depthSeen = true;
        } else if (word == "score" && !info.score.known) {
            const std::string_view kind = nextWord(text);
            int value = 0;
            if ((kind != "cp" && kind != "mate") || !toInt(nextWord(text), value)) {
                return std::nullopt;
            }
            info.score.known = true;
            info.score.mate = kind == "mate";
            // Engines score for the side to move: "cp 35" with black to move becomes -35.
            info.score.value = position.redToMove() ? value : -value;
        } else if (word == "string") {
            break; // the rest is free text
        } else if (word == "pv") {
            RulesLine walk = position;
            for (std::string_view moveText = nextWord(text); !moveText.empty();
                 moveText = nextWord(text)) {
                const std::optional<Move> move = parseEngineMove(moveText, base);
                // Each move is tried in the position its predecessors left; the first unreadable
                // or refused one ends the line, and those before it are kept.
                if (!move || !walk.play(*move)) {
                    break;
                }
                info.line.push_back(*move);
            }
            break;
        }
    }
    if (!info.score.known || info.line.empty()) {
        return std::nullopt;
    }
    return info;
}

} // namespace external
