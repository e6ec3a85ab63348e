#pragma once

#include "game/Fen.h"
#include "game/Move.h"

#include <string>
#include <string_view>
#include <vector>

// One game as a record keeps it: where it started, its moves, its result and its tags
// (Event, Site, Date, Red, Black and any others). The start, the result and the notation
// are fields of their own and never among the tags. The moves are legal in turn from the
// start whenever a record comes from the PGN reader.
namespace notation {

struct RecordTag {
    std::string name;
    std::string value;

    friend bool operator==(const RecordTag&, const RecordTag&) = default;
};

// The results a record may carry: red won, black won, a draw, unknown or unfinished.
inline constexpr std::string_view RED_WON = "1-0";
inline constexpr std::string_view BLACK_WON = "0-1";
inline constexpr std::string_view DRAWN = "1/2-1/2";
inline constexpr std::string_view UNFINISHED = "*";
bool isResult(std::string_view text);

FenPosition openingPosition();

struct GameRecord {
    std::vector<RecordTag> tags;
    FenPosition start = openingPosition();
    bool setUp = false; // started from a set-up position (start written as a FEN tag)
    std::vector<Move> moves;
    std::string result{UNFINISHED};

    // The value of a tag; "" when the record has none.
    std::string tag(std::string_view name) const;
    // Replaces the tag's value, or adds the tag at the end.
    void setTag(std::string_view name, std::string value);
    // The position after the first `plies` moves (all of them when there are fewer).
    FenPosition positionAfter(std::size_t plies) const;
    FenPosition finalPosition() const { return positionAfter(moves.size()); }
    // The number of the move a ply belongs to (1 for the first move of each side) and whether
    // red plays it; a game set up with black to move starts with black's move 1.
    std::size_t moveNumberOf(std::size_t ply) const {
        return (ply + (start.redToMove ? 0 : 1)) / 2 + 1;
    }
    bool redPlays(std::size_t ply) const { return (ply % 2 == 0) == start.redToMove; }
};

} // namespace notation
