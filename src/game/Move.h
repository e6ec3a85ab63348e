#pragma once

#include "game/Cell.h"

// One move on the board grid, the one form a move takes from the tap on the board to the
// engine and back: the piece's cell and its destination, columns 0-8 from red's left, rows
// 0-9 from red's back rank (red at the bottom). The engines' own frames and the ICCS text
// are conversions of it made at their edges; a board that shows red at the top turns its
// cells round onto these squares (Board::toGameMove).
struct Move {
    Cell from{-1, -1};
    Cell to{-1, -1};

    // The "no move" value: a search that found nothing, or a stopped search.
    static constexpr Move none() { return Move{}; }
    constexpr bool isNone() const { return from.col < 0; }

    friend constexpr bool operator==(const Move&, const Move&) = default;
};
