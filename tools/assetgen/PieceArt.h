#pragma once

#include "Canvas.h"

namespace assetgen {

// Kinds in the game's order: xe, phao, ma, tuong, xi, bo, tot.
inline constexpr const char* kKindPrefix[7] = {"xe_", "phao_", "ma_", "tuong_",
                                               "xi_", "bo_",   "tot_"};

// A piece of the skin: a square image of pieceSize(skin) with a bevelled disc, a groove in
// the side's colour and the kind's character (red 帥仕相傌俥炮兵, green 將士象馬車砲卒).
Canvas drawPiece(int skin, int kind, bool red);

// "empty_do_N.png" / "empty_xanh_N.png": the move-suggestion dot, as large as a piece so
// the whole cell is the tap target.
Canvas drawSuggestion(int skin, bool red);

} // namespace assetgen
