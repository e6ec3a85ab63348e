/*
 * Helpers for scene tests: one steps the headless app until a condition holds, the other mirrors
 * the asset directory with chosen files left out.
 */
#include "SceneTestSupport.h"

#include "engine/TextureCache.h"

#include <algorithm>
#include <filesystem>

namespace scenetest {

bool runUntil(rl::test::HeadlessApp& app, const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        rl::TextureCache::getInstance()->waitForLoader();
        app.frames(1);
    }
    // The last frame may have met the condition, so it is asked once more.
    return done();
}

AssetsWithout::AssetsWithout(const std::vector<std::string>& missing) {
    namespace fs = std::filesystem;
    const fs::path source = RIVERLINE_ASSET_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        const fs::path target = fs::path(dir_.path()) / fs::relative(entry.path(), source);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else if (std::find(missing.begin(), missing.end(), entry.path().filename().string()) ==
                   missing.end()) {
            // A directory is visited before its contents, so the link's parent already exists.
            fs::create_symlink(entry.path(), target);
        }
    }
}

} // namespace scenetest
