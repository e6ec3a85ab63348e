/*
 * Works out where the programs keep their data and where they find their assets. Both searches
 * take the command option first, then the environment, then a fallback, and read variables through
 * a passed lookup so that a caller can supply its own values. A chosen asset option or variable is
 * used as it stands, without checking that the folder exists.
 */
#include "platform/AppPaths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace rl::platform {

namespace {

std::string nonEmpty(const char* value) {
    // Building a string from null is undefined, so an unset variable becomes an empty string and
    // callers need one test for both cases.
    return value ? std::string(value) : std::string();
}

} // namespace

const char* systemEnv(const char* name) {
    return std::getenv(name);
}

namespace {

std::string dataDirSetting(const std::string& option, const EnvLookup& env) {
    if (!option.empty()) {
        return option;
    }
    if (std::string dir = nonEmpty(env("RIVERLINE_DATA_DIR")); !dir.empty()) {
        return dir;
    }
    if (std::string xdg = nonEmpty(env("XDG_DATA_HOME")); !xdg.empty()) {
        return (std::filesystem::path(xdg) / "riverline").string();
    }
    if (std::string home = nonEmpty(env("HOME")); !home.empty()) {
        return (std::filesystem::path(home) / ".local" / "share" / "riverline").string();
    }
    return "riverline-data";
}

} // namespace

// Absolute, so that the store is read and written in the same place whatever the working
// folder or the asset lookup does later.
std::string resolveDataDir(const std::string& option, const EnvLookup& env) {
    const std::filesystem::path dir(dataDirSetting(option, env));
    std::error_code error;
    // The error-code form does not throw. If the current folder cannot be determined, the path is
    // kept as given.
    const std::filesystem::path absolute = std::filesystem::absolute(dir, error);
    return (error ? dir : absolute).lexically_normal().string();
}

std::string builtAssetRoot() {
    return RIVERLINE_ASSET_DIR;
}

std::string executableDir() {
    std::string dir;
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        // SDL hands over the string, so it is copied and then freed here; on null the result stays
        // empty.
        SDL_free(base);
    }
    return dir;
}

std::string resolveAssetRoot(const std::string& option, const EnvLookup& env,
                             const std::string& exeDir) {
    if (!option.empty()) {
        return option;
    }
    if (std::string dir = nonEmpty(env("RIVERLINE_ASSET_DIR")); !dir.empty()) {
        return dir;
    }
    std::error_code error;
    if (!exeDir.empty()) {
        // From "/opt/app/bin/" this gives "/opt/app/share/riverline" once normalised. A missing
        // folder or a failed test falls through to the build tree.
        const std::filesystem::path installed =
            std::filesystem::path(exeDir) / ".." / "share" / "riverline";
        if (std::filesystem::is_directory(installed, error)) {
            return installed.lexically_normal().string();
        }
    }
    return builtAssetRoot();
}

std::string resolveAssetRoot(const std::string& option) {
    return resolveAssetRoot(option, systemEnv, executableDir());
}

} // namespace rl::platform
