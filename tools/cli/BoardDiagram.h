#pragma once

#include "game/Fen.h"

#include <iosfwd>

namespace cli {

// The text diagram `show` and `play` print: black's back rank (9) on top, red in upper
// case, black in lower case, '.' for an empty point, the river between ranks 5 and 4 and
// the files a-i below.
void printDiagram(const FenPosition& position, std::ostream& out);

} // namespace cli
