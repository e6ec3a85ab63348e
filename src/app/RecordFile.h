#pragma once

#include "notation/GameRecord.h"

#include <string>

// The record of --open: a file holding a PGN, a bare move list or a FEN. Its first game is
// the one opened.
namespace rl::app {

// A record file is read whole up to this size.
inline constexpr std::size_t MAX_RECORD_FILE = 16u << 20;

// False and a message naming the file and the fault (for a bad move: the game, the move
// number, the side and the move, as the PGN reader says) when it cannot be opened.
bool readRecordFile(const std::string& path, notation::GameRecord& record, std::string& error);

} // namespace rl::app
