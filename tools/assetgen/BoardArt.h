#pragma once

#include "Canvas.h"

namespace assetgen {

// "chess_board_N.png": the board of skin N, kBoardWidth × boardHeight(N), its grid drawn
// through the table points of BoardGeometry.h.
Canvas drawBoard(int skin);

// "style_board_N.jpg": a thumbnail of the board with a few of its pieces, for the theme chooser.
Canvas drawStyleThumbnail(int skin);

inline constexpr int kThumbWidth = 520;
inline constexpr int kThumbHeight = 572;

} // namespace assetgen
