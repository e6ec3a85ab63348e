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
// letters K A B N R C P (E and H accepted for elephant and horse), no two digits in a
// row; side `w` for red and `b` for black (a missing side means red; the `r` of some older
// tools is refused: it is not FEN, and one spelling keeps files comparable), then at most
// the castling and en passant fields ("-"), the halfmove clock and the move number, which
// are not used. Returns false and a message naming the fault on anything else (out may
// then be partly written). Whether the placement can occur in a game is not checked here.
bool parseFen(std::string_view text, FenPosition& out, std::string& error);

// Writes the placement, the side to move and the fixed tail " - - 0 1".
std::string toFen(const FenPosition& position);

extern const char* const START_FEN;
