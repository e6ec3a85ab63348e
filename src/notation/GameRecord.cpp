/*
 * Looks up and changes a game record's tags and rebuilds its positions. No position is cached:
 * each request replays the moves from the start, so its cost grows with the ply.
 */
#include "notation/GameRecord.h"

#include "notation/PositionMoves.h"

#include <algorithm>

namespace notation {

bool isResult(std::string_view text) {
    return text == RED_WON || text == BLACK_WON || text == DRAWN || text == UNFINISHED;
}

FenPosition openingPosition() {
    FenPosition position{};
    std::string error;
    parseFen(START_FEN, position, error);
    return position;
}

// Names match exactly, case included. A missing tag and one with an empty value look the same to
// the caller.
std::string GameRecord::tag(std::string_view name) const {
    for (const RecordTag& t : tags) {
        if (t.name == name) {
            return t.value;
        }
    }
    return "";
}

void GameRecord::setTag(std::string_view name, std::string value) {
    for (RecordTag& t : tags) {
        // The value is replaced in place, so the tag keeps its position in the list.
        if (t.name == name) {
            t.value = std::move(value);
            return;
        }
    }
    tags.push_back(RecordTag{std::string(name), std::move(value)});
}

FenPosition GameRecord::positionAfter(std::size_t plies) const {
    // The moves are played on a copy, which leaves the record's start unchanged.
    FenPosition position = start;
    const std::size_t count = std::min(plies, moves.size());
    for (std::size_t i = 0; i < count; ++i) {
        play(position, moves[i]);
    }
    return position;
}

} // namespace notation
