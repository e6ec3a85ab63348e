#pragma once

#include <string>

// File names of the game's images; numbers are written with cuti::doubleToString.
namespace images {

// "xe_do_1.png": kind prefix, colour prefix, skin.
std::string piece(int type, int color, int skin);
std::string board(int skin);
// Suggestion on an empty cell, by the moving piece's colour.
std::string emptySuggestion(int color, int skin);

inline const char* const ATTACK_SUGGESTION = "attack_btn_25.png";
inline const char* const FROM_MARK = "green_x0_mark.png";
inline const char* const CURRENT_MARK = "current_mark.png";
inline const char* const SELECT_MARK = "select_mark.png";
inline const char* const HOVER_MARK = "hover_mark.png";
inline const char* const CHECK_MARK = "check_mark.png";
// Check effect frames are KING_FX + 0..11 + ".png".
inline const char* const KING_FX = "king_fx_5_";
constexpr int KING_FX_FRAMES = 12;

} // namespace images
