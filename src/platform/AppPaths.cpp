#include "platform/AppPaths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace rl::platform {

namespace {

std::string nonEmpty(const char* value) {
    return value ? std::string(value) : std::string();
}

} // namespace

const char* systemEnv(const char* name) {
    return std::getenv(name);
}

std::string resolveDataDir(const std::string& option, const EnvLookup& env) {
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

std::string builtAssetRoot() {
    return RIVERLINE_ASSET_DIR;
}

std::string resolveAssetRoot(const std::string& option) {
    if (!option.empty()) {
        return option;
    }
    std::error_code error;
    if (std::filesystem::is_directory(builtAssetRoot(), error)) {
        return builtAssetRoot();
    }
    if (char* base = SDL_GetBasePath()) {
        std::string beside = std::string(base) + "assets";
        SDL_free(base);
        if (std::filesystem::is_directory(beside, error)) {
            return beside;
        }
    }
    return builtAssetRoot();
}

} // namespace rl::platform
