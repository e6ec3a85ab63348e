#include "engine/UserDefault.h"
#include "TempDir.h"
#include "engine/FileUtils.h"
#include "log/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace rl {
namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FileUtils::getInstance()->getWritablePath();
        FileUtils::getInstance()->setWritablePath(dir_.path());
        UserDefault::destroyInstance();
    }
    void TearDown() override {
        UserDefault::setBeforeRenameHook({});
        UserDefault::destroyInstance();
        FileUtils::getInstance()->setWritablePath(saved_);
    }
    // A new instance that reads the store from disk, as the next run of the game would.
    UserDefault* reopen() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    std::string readStore() const {
        std::ifstream in(UserDefault::storePath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    test::TempDir dir_;
    std::string saved_;
};

TEST_F(UserDefaultTest, ValuesSurviveANewInstance) {
    struct Case {
        std::string key, value;
    };
    const Case cases[] = {
        {"SAVE_DATA", R"({"a":[1,2],"b":"x\"y"})"},
        {"tabs and lines", "a\tb\nc\r\nd\\e"},
        {"utf8", "Tiếng Việt 象棋"},
        {"empty", ""},
        {"key\twith\nbreaks", "v"},
    };
    auto* store = UserDefault::getInstance();
    for (const Case& c : cases) {
        store->setStringForKey(c.key, c.value);
    }
    store->setBoolForKey("sound", true);
    store->setIntegerForKey("level", -42);

    store = reopen();
    for (const Case& c : cases) {
        EXPECT_EQ(store->getStringForKey(c.key, "missing"), c.value) << c.key;
    }
    EXPECT_TRUE(store->getBoolForKey("sound"));
    EXPECT_EQ(store->getIntegerForKey("level"), -42);
    EXPECT_EQ(store->getStringForKey("absent", "fallback"), "fallback");
    EXPECT_TRUE(store->getBoolForKey("absent", true));
    EXPECT_EQ(store->getIntegerForKey("SAVE_DATA", 7), 7); // not a number
}

TEST_F(UserDefaultTest, CrashBeforeRenameKeepsThePreviousValue) {
    UserDefault::getInstance()->setStringForKey("SAVE_DATA", "old");
    EXPECT_EXIT(
        {
            UserDefault::setBeforeRenameHook([] { std::_Exit(3); });
            UserDefault::getInstance()->setStringForKey("SAVE_DATA", "new");
        },
        ::testing::ExitedWithCode(3), "");
    // The dead process left its complete temp file behind, but never published it.
    EXPECT_TRUE(std::filesystem::exists(UserDefault::storePath() + ".tmp"));
    auto* store = reopen();
    EXPECT_EQ(store->getStringForKey("SAVE_DATA"), "old");
    store->setStringForKey("SAVE_DATA", "newer");
    EXPECT_EQ(reopen()->getStringForKey("SAVE_DATA"), "newer");
    EXPECT_FALSE(std::filesystem::exists(UserDefault::storePath() + ".tmp"));
}

TEST_F(UserDefaultTest, HalfWrittenTempFileIsIgnored) {
    UserDefault::getInstance()->setStringForKey("SAVE_DATA", "old");
    dir_.write("UserDefault.store.tmp", "riverline-store 1\nSAVE_DATA\tne");
    EXPECT_EQ(reopen()->getStringForKey("SAVE_DATA"), "old");
}

TEST_F(UserDefaultTest, UnreadableStoreStartsEmptyAndIsKeptAside) {
    const std::string bodies[] = {
        "not a store at all",
        "riverline-store 1\nSAVE_DATA\tvalue\n",           // no trailer: truncated
        "riverline-store 1\nSAVE_DATA\tvalue\nend 2\n",    // wrong count
        "riverline-store 1\nbad\\qescape\tvalue\nend 1\n", // unknown escape
        "riverline-store 1\nno tab here\nend 1\n",
    };
    for (const std::string& body : bodies) {
        dir_.write("UserDefault.store", body);
        log::Capture capture;
        auto* store = reopen();
        EXPECT_EQ(store->getStringForKey("SAVE_DATA", "none"), "none") << body;
        EXPECT_TRUE(capture.contains("unreadable")) << body;
        std::ifstream aside(UserDefault::storePath() + ".corrupt");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), body);
        // The next write makes a good store again.
        store->setStringForKey("k", "v");
        EXPECT_EQ(reopen()->getStringForKey("k"), "v");
    }
}

TEST_F(UserDefaultTest, StoreLivesInTheWritableFolder) {
    UserDefault::getInstance()->setStringForKey("k", "v");
    EXPECT_EQ(UserDefault::storePath(), dir_.path() + "/UserDefault.store");
    EXPECT_NE(readStore().find("k\tv\n"), std::string::npos);
}

} // namespace
} // namespace rl
