#pragma once

#include "Canvas.h"
#include "Theme.h"

namespace assetgen {

// Kinds in the game's order: xe, phao, ma, tuong, xi, bo, tot.
inline constexpr const char* kKindPrefix[7] = {"xe_", "phao_", "ma_", "tuong_",
                                               "xi_", "bo_",   "tot_"};

// A piece of the skin: a square image of pieceSize(skin) with a bevelled disc, a groove in
// the side's colour and the kind's character (red 帥仕相傌俥炮兵, green 將士象馬車砲卒).
Canvas drawPiece(int skin, int kind, bool red);

// The same piece in the theme's colours, `size` pixels square, painted at the origin of
// `cr`'s current transformation (the application icon draws one larger than any skin's).
void paintPiece(cairo_t* cr, const Theme& t, double size, int kind, bool red);

// "empty_do_N.png" / "empty_xanh_N.png": the move-suggestion dot, as large as a piece so
// the whole cell is the tap target.
Canvas drawSuggestion(int skin, bool red);

} // namespace assetgen
