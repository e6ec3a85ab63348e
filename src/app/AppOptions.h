#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rl::app {

// The desktop game's command line.
struct AppOptions {
    bool headless = false;
    bool verbose = false;
    bool help = false;
    std::string dataDir; // empty: the default (see platform/AppPaths.h)
    std::string assets;  // empty: looked up (see platform/AppPaths.h)
    int windowWidth = 0; // 0: fit 90 % of the display height at 9:16
    int windowHeight = 0;
    int frames = -1; // stop after this many frames; -1: run until the app ends
    std::string script;
    std::string screenshot;
    std::string open; // a record (PGN, move list or FEN) to open in review once the menu shows
    // --engine-path: the player's UCI engine to store in the settings ("" forgets it).
    std::optional<std::string> enginePath;
};

// Parses argv[1..]; on a bad option returns nothing and sets `error` to what was wrong.
std::optional<AppOptions> parseOptions(const std::vector<std::string>& args, std::string& error);

// The text --help prints.
std::string usage(const std::string& program);

} // namespace rl::app
