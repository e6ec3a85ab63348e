#pragma once

#include "game/Ruling.h"

#include <string>

// The English captions of the rulings, as the game-over panel and the warning line show
// them (the content database's language table translates them).
namespace rulingtext {

// "Draw by repetition", "Red loses: perpetual check", "Draw: 60 moves without a capture" …;
// "" for no ruling.
std::string caption(const Ruling& ruling);
// The warning one repetition before `ruling`: "Repetition: once more is a draw" or
// "Repetition: once more and Red loses"; "" for no ruling.
std::string warning(const Ruling& ruling);
// "Red" or "Green".
const char* sideName(int color);

} // namespace rulingtext
