#pragma once

#include <functional>
#include <string>

namespace rl::platform {

// Reads one environment variable; null when unset. Tests pass their own.
using EnvLookup = std::function<const char*(const char*)>;
const char* systemEnv(const char* name);

// The folder that holds settings and saved games, first that applies: the --data-dir
// option, RIVERLINE_DATA_DIR, $XDG_DATA_HOME/riverline, ~/.local/share/riverline
// (HOME unset: ./riverline-data). Empty values count as unset.
std::string resolveDataDir(const std::string& option, const EnvLookup& env = systemEnv);

// The asset root: the --assets option, else the build tree's assets folder, else an
// "assets" folder next to the executable when the build tree is gone.
std::string resolveAssetRoot(const std::string& option);

// The build tree's assets folder this binary was built with.
std::string builtAssetRoot();

} // namespace rl::platform
