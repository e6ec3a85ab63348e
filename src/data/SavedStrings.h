#pragma once

#include <string>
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

// The clocks of the saved games: whole seconds as decimal numbers separated by commas, two
// per game mode (left, right) at the mode's slot pair (kClockSlots of them at most, none
// above kMaxClockSeconds). Empty is well formed.
bool isClockList(std::string_view text);
inline constexpr int kClockSlots = 10;
inline constexpr long kMaxClockSeconds = 100L * 24 * 3600;
// The two clocks of `mode` (0 when absent or unreadable).
void clocksOf(std::string_view text, int mode, double& left, double& right);
// The list with the two clocks of `mode` replaced (whole seconds, the others kept).
std::string withClocks(std::string_view text, int mode, double left, double right);

// The fourteen codes of the pieces a handicap game may take off.
inline constexpr std::string_view FORGO_CODES[] = {"XDT", "MDT", "MDP", "XDP", "PDT", "PDP", "TDD",
                                                   "XXT", "MXT", "MXP", "XXP", "PXT", "PXP", "TXX"};
inline constexpr int MAX_FORGONE = 10;

} // namespace savedstrings
