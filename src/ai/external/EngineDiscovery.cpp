/*
 * Finds an engine program by testing candidate paths in order and returning the first that is an
 * executable regular file. The default and the player's lookup both end in locateEngine, so they
 * share its search order.
 */
#include "ai/external/EngineDiscovery.h"

#include <cstdlib>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace external {

namespace {

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a program counts; the file-type test keeps out
    // folders, which can pass X_OK as well.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::optional<std::string> locateEngine(const std::string& name) {
    if (name.empty()) {
        return std::nullopt;
    }
    if (name.find('/') != std::string::npos) {
        return isExecutableFile(name) ? std::optional<std::string>(name) : std::nullopt;
    }
    std::vector<std::string> folders;
    if (const char* path = std::getenv("PATH")) {
        std::istringstream in(path);
        for (std::string folder; std::getline(in, folder, ':');) {
            // An empty entry means the working folder; a bare name never resolves there.
            if (!folder.empty()) {
                folders.push_back(folder);
            }
        }
    }
    // Added last, so a program in a PATH folder wins; with PATH unset these two are still
    // searched.
    folders.push_back("/usr/games");
    folders.push_back("/usr/local/games");
    for (const std::string& folder : folders) {
        const std::string candidate = folder + "/" + name;
        if (isExecutableFile(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> findDefaultEngine() {
    return locateEngine(DEFAULT_ENGINE_PROGRAM);
}

std::optional<std::string> findPlayerEngine(const std::string& named) {
    return named.empty() ? findDefaultEngine() : locateEngine(named);
}

} // namespace external
