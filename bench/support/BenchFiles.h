#pragma once

#include "ai/xqwlight/AI_XQWLight.h"
#include "engine/FileUtils.h"

#include <filesystem>
#include <string>
#include <vector>

// Where the benchmarks' engines, databases and stores find their files.
namespace bench {

// The engine's opening book and tables are looked up as the game looks them up.
inline void findEngineFilesThroughFileUtils() {
    AI_XQWLight::setAssetLookup([](const std::string& name) {
        return rl::FileUtils::getInstance()->fullPathForFilename(name);
    });
}

// A benchmark program without the headless app: its own folder under the system's temp
// folder as the writable folder, the assets and lookup folders given.
inline void useBenchFolders(const std::string& name, const std::string& assetRoot,
                            const std::vector<std::string>& searchPaths) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir);
    rl::FileUtils* files = rl::FileUtils::getInstance();
    files->setWritablePath(dir.string() + "/");
    files->setAssetRoot(assetRoot);
    files->setSearchPaths(searchPaths);
    findEngineFilesThroughFileUtils();
}

} // namespace bench
