#pragma once

#include <optional>
#include <string>

namespace external {

// The engine found without being named: Debian's package of it installs this program.
inline constexpr const char* DEFAULT_ENGINE_PROGRAM = "fairy-stockfish";

// Where a player's engine is. A name holding a '/' is a path and is taken as it stands;
// a bare name is looked for in the folders of PATH, then in /usr/games and
// /usr/local/games (where Debian installs games, and which not every PATH lists). The
// answer is an executable regular file, or nullopt. Nothing is run.
std::optional<std::string> locateEngine(const std::string& name);

// The default engine, when installed.
std::optional<std::string> findDefaultEngine();

// The player's engine: the program named (a path or a name, as locateEngine takes it), or
// the default engine when none is named. nullopt when it is not found; a named program
// that is missing does not quietly become the default one.
std::optional<std::string> findPlayerEngine(const std::string& named);

} // namespace external
