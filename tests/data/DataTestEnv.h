#pragma once

#include <string>
#include <utility>
#include <vector>

// A private asset folder and writable folder per test, a fresh key-value store, and helpers
// that write small content databases of a chosen shape.
namespace datatest {

struct TempDirs {
    TempDirs();
    ~TempDirs();
    std::string assets;   // searched for "chesspuzzle.db"
    std::string writable; // the engine's writable folder
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Writes assets/name with PUZZLE rows 1..puzzles (MOVES "m<id>"), the FORGO and language rows.
void writeDatabase(const std::string& path, int puzzles, const Pairs& forgo, const Pairs& texts);

// The shipped database, built by the content tool.
std::string builtDatabase();

// Opens a fresh `puzzles`-row database through SQLiteHelper (copy, open, count).
void openSmallDatabase(const TempDirs& dirs, int puzzles, const Pairs& forgo = {},
                       const Pairs& texts = {});

} // namespace datatest
