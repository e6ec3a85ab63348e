#pragma once

#include "SetupBoard.h"

#include <map>
#include <string>

namespace contentdb {

// One handicap preset as written in content/forgo.tsv: the piece's code and start square,
// the square of the piece of the other side that takes it, and a there-and-back move of a
// piece of its own side that keeps the turns alternating.
struct ForgoSource {
    std::string code;
    std::string square;   // ICCS square of the forgone piece, e.g. "a0"
    std::string capturer; // ICCS square of the piece that takes it
    std::string tempo;    // ICCS move of the piece that marks time, e.g. "d0e1"
};

// Builds the four moves of a preset (red first, green last) and checks the source: the code
// names the piece on its square; capturer and tempo piece are pieces that can never be
// forgone (generals, advisors, elephants, soldiers off the centre file) of the right sides.
bool buildForgoPreset(const ForgoSource& source, std::string& moves, std::string& error);

// Proves that every allowed choice (at most ten pieces, never both central soldiers) replays
// cleanly in any order: each preset, played on the start position without any allowed set of
// other pieces, is quiet throughout and takes off exactly its own piece.
bool verifyForgoPresets(const std::map<std::string, std::string>& presets, std::string& error);

} // namespace contentdb
