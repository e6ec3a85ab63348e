#pragma once

#include "ai/xqwlight/Position.h"
#include "game/Fen.h"

namespace cli {

// Sets the XQWLight position to the FEN's placement and side to move. The FEN's grid has
// red's back rank as row 0; the engine's row 0 is black's back rank. False when a side has
// more than one general (the engine's position holds one).
bool setUpXqwlight(const FenPosition& position, xqwlight::PositionStruct& pos);

} // namespace cli
