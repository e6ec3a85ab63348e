#pragma once

#include <functional>
#include <string>

namespace rl::platform {

// Reads one environment variable; null when unset. Tests pass their own.
using EnvLookup = std::function<const char*(const char*)>;
const char* systemEnv(const char* name);

// The folder that holds settings and saved games, first that applies: the --data-dir
// option, RIVERLINE_DATA_DIR, $XDG_DATA_HOME/riverline, ~/.local/share/riverline
// (HOME unset: ./riverline-data). Empty values count as unset. Always an absolute path
// (a relative one is taken under the current folder); both programs resolve it once at start.
std::string resolveDataDir(const std::string& option, const EnvLookup& env = systemEnv);

// The asset root (images, sounds, fonts, the book and the content database), first that
// applies: the --assets option, RIVERLINE_ASSET_DIR, ../share/riverline beside the
// executable's folder (an installed or relocated prefix), then the build tree this binary
// was built in. Empty values count as unset. Both programs use it.
std::string resolveAssetRoot(const std::string& option, const EnvLookup& env,
                             const std::string& exeDir);
std::string resolveAssetRoot(const std::string& option);

// The folder holding the running executable, with a trailing separator; empty if unknown.
std::string executableDir();

// The build tree's assets folder this binary was built with.
std::string builtAssetRoot();

} // namespace rl::platform
