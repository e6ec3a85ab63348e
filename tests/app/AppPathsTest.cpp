#include "platform/AppPaths.h"

#include <gtest/gtest.h>

#include <map>

namespace rl::platform {
namespace {

TEST(AppPathsTest, DataDirComesFromTheFirstSourceThatIsSet) {
    struct Case {
        std::string option;
        std::map<std::string, std::string> env;
        std::string expected;
    };
    const Case cases[] = {
        {"/opt/d", {{"RIVERLINE_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}}, "/opt/d"},
        {"", {{"RIVERLINE_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}}, "/env"},
        {"",
         {{"RIVERLINE_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/h"}},
         "/xdg/riverline"},
        {"", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/riverline"},
        {"", {}, "riverline-data"},
    };
    for (const Case& c : cases) {
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(resolveDataDir(c.option, env), c.expected) << c.expected;
    }
}

TEST(AppPathsTest, AssetRootDefaultsToTheBuildTree) {
    EXPECT_EQ(resolveAssetRoot("/some/assets"), "/some/assets");
    EXPECT_EQ(resolveAssetRoot(""), builtAssetRoot());
    EXPECT_EQ(builtAssetRoot(), RIVERLINE_ASSET_DIR);
}

} // namespace
} // namespace rl::platform
