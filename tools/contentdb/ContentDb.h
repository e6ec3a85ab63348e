#pragma once

#include <string>

namespace contentdb {

// Builds the content database from the sources in `contentDir` (puzzles.tsv, forgo.tsv,
// texts.tsv) into `outFile`: tables PUZZLE (ID, MOVES), FORGO (PIECENAME, MOVES) and
// language (english, vietnamese). The file is written beside its target and renamed, so a
// failed build leaves no half database. Faults name the file, the line and what is wrong.
bool buildContentDb(const std::string& contentDir, const std::string& outFile, std::string& error);

// The puzzle count must stay a positive multiple of this (the chooser shows pages of 16).
inline constexpr int PUZZLES_PER_PAGE = 16;

} // namespace contentdb
