#pragma once

#include "ai/haqikid/State.h"
#include "game/Fen.h"

namespace cli {

// FEN cells as HaQiKiD setup cells (kind + 7 * side, side 0 = red, the first mover).
// False for a cell value outside UNIQUE_PIECE_TYPE.
bool toHaqikidCells(const FenPosition& position, haqikid::Cells& cells);

} // namespace cli
