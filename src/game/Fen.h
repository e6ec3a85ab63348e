#pragma once

#include <array>
#include <string>
#include <string_view>

// A position in standard xiangqi FEN, free of any board or engine type, so that the
// engines' bridges and the command-line tools can share it. Red is the bottom side.
struct FenPosition {
    // cells[row][col]: UNIQUE_PIECE_TYPE values (0-6 red, 7-13 green, 14 EMPTY_GRID);
    // row 0 = rank 1 = red's back rank (the bottom side, HAND_BOTTOM), col 0 = file a.
    std::array<std::array<int, 9>, 10> cells;
    bool redToMove = true;
};

// Standard xiangqi FEN: ranks from black's back rank down to red's, red in upper case,
// letters K A B N R C P (E and H accepted for elephant and horse), side `w`/`r` for red
// and `b` for black; a missing side means red, further fields are ignored. Returns false
// and a message naming the fault on malformed input (out may then be partly written).
bool parseFen(std::string_view text, FenPosition& out, std::string& error);

// Writes the placement, the side to move and the fixed tail " - - 0 1".
std::string toFen(const FenPosition& position);

extern const char* const START_FEN;
