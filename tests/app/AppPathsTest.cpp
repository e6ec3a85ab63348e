/*
 * Checks how the data folder and the asset folder are chosen from a command-line option,
 * environment variables and fallbacks. The environment is passed in as a lookup function, so the
 * tests can supply their own values without touching the real one. The asset tests also build a
 * small installed layout on disk, because that choice depends on a folder that exists.
 */
#include "platform/AppPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include <map>

namespace rl::platform {
namespace {

TEST(AppPathsTest, DataDirComesFromTheFirstSourceThatIsSet) {
    struct Case {
        std::string option;
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // Each case drops the source that won before it: the option, the app's own variable, the XDG
    // folder, the home folder, and last the current folder. A variable set to an empty string
    // counts as not set, so the third case falls through to /xdg. The XDG and home sources get a
    // subfolder added, while the first two are used as given.
    const Case cases[] = {
        {"/opt/d", {{"RIVERLINE_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}}, "/opt/d"},
        {"", {{"RIVERLINE_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}}, "/env"},
        {"",
         {{"RIVERLINE_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/h"}},
         "/xdg/riverline"},
        {"", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/riverline"},
        {"", {}, (std::filesystem::current_path() / "riverline-data").string()},
    };
    for (const Case& c : cases) {
        // Behaves like getenv: null for a name that is missing. The pointer refers to text inside
        // the case, which outlives the call.
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(resolveDataDir(c.option, env), c.expected) << c.expected;
    }
}

// A relative folder, from the option or the environment, is made absolute under the current
// folder at once, so the store is read where it was written whatever looks it up later.
TEST(AppPathsTest, DataDirIsAlwaysAbsolute) {
    namespace fs = std::filesystem;
    const fs::path here = fs::current_path();
    auto noEnv = [](const char*) -> const char* { return nullptr; };
    auto relativeEnv = [](const char* name) -> const char* {
        return std::string(name) == "RIVERLINE_DATA_DIR" ? "saves/./mine" : nullptr;
    };
    EXPECT_EQ(resolveDataDir("save", noEnv), (here / "save").string());
    // Dots are resolved as well: "a/../b" gives b under the current folder, and "saves/./mine"
    // below loses its dot. A path that is already absolute comes back unchanged, down to its final
    // slash.
    EXPECT_EQ(resolveDataDir("a/../b", noEnv), (here / "b").string());
    EXPECT_EQ(resolveDataDir("", relativeEnv), (here / "saves" / "mine").string());
    EXPECT_EQ(resolveDataDir("/abs/d/", noEnv), "/abs/d/");
    EXPECT_TRUE(fs::path(resolveDataDir("", noEnv)).is_absolute());
}

TEST(AppPathsTest, AssetRootDefaultsToTheBuildTree) {
    EXPECT_EQ(resolveAssetRoot("/some/assets"), "/some/assets");
    EXPECT_EQ(resolveAssetRoot(""), builtAssetRoot());
    EXPECT_EQ(builtAssetRoot(), RIVERLINE_ASSET_DIR);
}

TEST(AppPathsTest, AssetRootLooksAtTheOptionTheEnvironmentAnInstalledPrefixThenTheBuildTree) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folders.
    const fs::path prefix = fs::temp_directory_path() / ("rl-prefix-" + std::to_string(::getpid()));
    fs::create_directories(prefix / "bin");
    // This folder has to exist for the installed layout to be chosen; the lookup with a made-up
    // program folder further down falls back to the build tree.
    fs::create_directories(prefix / "share" / "riverline");
    // The program's folder is passed with a final slash, and the assets are expected beside it:
    // from <prefix>/bin/ to <prefix>/share/riverline.
    const std::string exeDir = (prefix / "bin").string() + "/";
    auto noEnv = [](const char*) -> const char* { return nullptr; };
    auto withEnv = [](const char* name) -> const char* {
        return std::string(name) == "RIVERLINE_ASSET_DIR" ? "/env/assets" : nullptr;
    };
    EXPECT_EQ(resolveAssetRoot("/opt/a", withEnv, exeDir), "/opt/a");
    EXPECT_EQ(resolveAssetRoot("", withEnv, exeDir), "/env/assets");
    EXPECT_EQ(resolveAssetRoot("", noEnv, exeDir), (prefix / "share" / "riverline").string());
    EXPECT_EQ(resolveAssetRoot("", noEnv, "/nonexistent/bin/"), builtAssetRoot());
    EXPECT_EQ(resolveAssetRoot("", noEnv, ""), builtAssetRoot());
    fs::remove_all(prefix);
}

} // namespace
} // namespace rl::platform
