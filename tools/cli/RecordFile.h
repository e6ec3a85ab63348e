#pragma once

#include "notation/Pgn.h"

#include <iosfwd>
#include <string>
#include <vector>

// Reading a game record file for the commands that take one (`record`, `review`).
namespace cli {

// Reads the PGN file at path into games; false, with a line on err that starts with
// command, when it is not a readable file of at most 64 MiB, not PGN, or holds no game.
bool readRecord(const std::string& command, const std::string& path,
                std::vector<notation::GameRecord>& games, std::ostream& err);

} // namespace cli
