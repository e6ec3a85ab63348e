#pragma once

#include <string_view>

// Shape checks for the strings the user-data document carries, so that a damaged document
// cannot hand a board a list it would misread. They look at the syntax only, never at
// whether the moves make sense.
namespace savedstrings {

// Groups of four digits: column 0-8, row 0-9, column 0-8, row 0-9. Empty is well formed.
bool isMoveList(std::string_view text);
// Empty, or a first-mover digit ("0" or "1") followed by at least one move.
bool isSavedGame(std::string_view text);
// Empty, or a game from a set-up position as its board stores it: "red", "black" or "two",
// '|', a FEN's characters (digits, piece letters, '/', ' ', '-'), '|', then ICCS moves
// (file a-i, rank 0-9, twice) separated by single spaces.
bool isSetupGame(std::string_view text);
// Handicap codes each followed by "_": known codes, none twice, at most ten, never both
// central soldiers. Empty is well formed.
bool isForgoString(std::string_view text);

// The fourteen codes of the pieces a handicap game may take off.
inline constexpr std::string_view FORGO_CODES[] = {"XDT", "MDT", "MDP", "XDP", "PDT", "PDP", "TDD",
                                                   "XXT", "MXT", "MXP", "XXP", "PXT", "PXP", "TXX"};
inline constexpr int MAX_FORGONE = 10;

} // namespace savedstrings
