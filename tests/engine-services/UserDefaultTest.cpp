#include "engine/UserDefault.h"
#include "TempDir.h"
#include "engine/FileUtils.h"
#include "log/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

#include <unistd.h>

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
    // Temp files of the store in the folder, whoever left them.
    int tempFiles() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            count += entry.path().filename().string().starts_with("UserDefault.store.tmp");
        }
        return count;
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
    // The dead process left its complete temp file behind, but never published it; the
    // next load clears it away.
    EXPECT_EQ(tempFiles(), 1);
    auto* store = reopen();
    EXPECT_EQ(store->getStringForKey("SAVE_DATA"), "old");
    EXPECT_EQ(tempFiles(), 0);
    store->setStringForKey("SAVE_DATA", "newer");
    EXPECT_EQ(reopen()->getStringForKey("SAVE_DATA"), "newer");
    EXPECT_EQ(tempFiles(), 0);
}

// Each process writes through a temp file of its own name, so two never share one; the
// temp file of a process still running is left alone.
TEST_F(UserDefaultTest, TheTempFileIsNamedAfterTheProcess) {
    EXPECT_EQ(UserDefault::tempPath(),
              UserDefault::storePath() + ".tmp." + std::to_string(::getpid()));
    // The parent of the test is a process that is running.
    const std::string running =
        dir_.write("UserDefault.store.tmp." + std::to_string(::getppid()), "a write in progress");
    reopen()->setStringForKey("k", "v");
    EXPECT_TRUE(std::filesystem::exists(running));
}

TEST_F(UserDefaultTest, HalfWrittenTempFileIsIgnored) {
    UserDefault::getInstance()->setStringForKey("SAVE_DATA", "old");
    dir_.write("UserDefault.store.tmp.1", "riverline-store 1\nSAVE_DATA\tne");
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

// Five corrupt stores in a row: each one is kept, newest as ".corrupt", older ones shifted
// to ".corrupt.1" and on; a sixth and seventh push only the oldest out.
TEST_F(UserDefaultTest, EachUnreadableStoreIsKeptAsideWithoutOverwritingEarlierCopies) {
    const int stores = UserDefault::KEPT_COPIES + 2;
    for (int i = 0; i < stores; ++i) {
        dir_.write("UserDefault.store", "broken store " + std::to_string(i));
        reopen()->setStringForKey("k", "v");
    }
    auto kept = [&](int n) {
        std::string name = UserDefault::storePath() + ".corrupt";
        if (n > 0) {
            name += '.';
            name += std::to_string(n);
        }
        std::ifstream in(name);
        return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("absent");
    };
    for (int n = 0; n < UserDefault::KEPT_COPIES; ++n) {
        EXPECT_EQ(kept(n), "broken store " + std::to_string(stores - 1 - n)) << n;
    }
    EXPECT_EQ(kept(UserDefault::KEPT_COPIES), "absent");
}

// What stands in the store's place and is no store file: it is not read (no exception, no
// hang on a pipe, no endless read of a device, no read of a file over the bound), it is
// moved aside whole as ".corrupt", announced once, and the store starts empty and writes.
TEST_F(UserDefaultTest, AnythingButAStoreFileIsKeptAsideUnread) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        fs::file_type asideType;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directories(p + "/inside"); },
         fs::file_type::directory},
        {"a link to an endless device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         fs::file_type::symlink},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         fs::file_type::fifo},
        {"a file over the bound",
         [](const std::string& p) {
             { std::ofstream out(p, std::ios::binary); out << "riverline-store 1\n"; }
             fs::resize_file(p, UserDefault::MAX_STORE_BYTES + 1);
         },
         fs::file_type::regular},
    };
    for (const Case& c : cases) {
        const std::string path = UserDefault::storePath();
        c.make(path);
        log::Capture capture;
        auto* store = reopen();
        EXPECT_EQ(store->getStringForKey("SAVE_DATA", "none"), "none") << c.what;
        EXPECT_TRUE(capture.contains("unreadable")) << c.what;
        EXPECT_EQ(store->getSetAsidePath(), path + ".corrupt") << c.what;
        EXPECT_EQ(fs::symlink_status(path + ".corrupt").type(), c.asideType) << c.what;
        EXPECT_TRUE(store->takeSetAsideNotice()) << c.what;
        EXPECT_FALSE(store->takeSetAsideNotice()) << c.what;
        EXPECT_TRUE(store->setStringForKey("k", "v")) << c.what;
        EXPECT_EQ(reopen()->getStringForKey("k"), "v") << c.what;
        EXPECT_FALSE(reopen()->takeSetAsideNotice()) << c.what;
        fs::remove_all(path + ".corrupt");
        fs::remove(path);
    }
}

// A store at the bound is read like any other.
TEST_F(UserDefaultTest, AStoreUpToTheBoundIsRead) {
    const std::string big(UserDefault::MAX_STORE_BYTES - 64, 'x');
    ASSERT_TRUE(UserDefault::getInstance()->setStringForKey("BIG", big));
    EXPECT_EQ(reopen()->getStringForKey("BIG").size(), big.size());
    EXPECT_EQ(UserDefault::getInstance()->getSetAsidePath(), "");
}

// When the unreadable store cannot be moved aside (a copy is in the way and cannot be
// shifted), it stays where it is and every write fails with the reason instead of
// replacing it.
TEST_F(UserDefaultTest, AnUnreadableStoreThatCannotBeMovedIsNeverOverwritten) {
    const std::string path = UserDefault::storePath();
    dir_.write("UserDefault.store", "broken");
    // ".corrupt" is a folder holding a folder ".corrupt.1" cannot replace: a non-empty one.
    for (int n = 0; n < UserDefault::KEPT_COPIES; ++n) {
        const std::string copy = path + ".corrupt" + (n == 0 ? "" : "." + std::to_string(n));
        std::filesystem::create_directories(copy + "/x");
    }
    std::filesystem::permissions(path + ".corrupt.4", std::filesystem::perms::owner_read);
    auto* store = reopen();
    std::filesystem::permissions(path + ".corrupt.4", std::filesystem::perms::owner_all);
    if (store->getLoadProblem().empty()) {
        GTEST_SKIP() << "this user may remove any folder";
    }
    EXPECT_FALSE(store->setStringForKey("k", "v"));
    EXPECT_EQ(store->getLastWriteError(), store->getLoadProblem());
    EXPECT_EQ(readStore(), "broken");
}

// The store is read from the writable folder as given, even when that folder is relative
// and the asset root lies elsewhere (a lookup through the asset folders found nothing and
// took every store for unreadable).
TEST_F(UserDefaultTest, ARelativeWritableFolderReadsBackWhatItWrote) {
    const std::filesystem::path before = std::filesystem::current_path();
    const std::string assetRoot = FileUtils::getInstance()->getAssetRoot();
    test::TempDir assets("riverline-assets");
    FileUtils::getInstance()->setAssetRoot(assets.path());
    std::filesystem::current_path(dir_.path());
    FileUtils::getInstance()->setWritablePath("save");
    log::Capture capture;
    reopen()->setStringForKey("SAVE_DATA", "kept");
    const std::string value = reopen()->getStringForKey("SAVE_DATA", "lost");
    const bool asideMade = std::filesystem::exists("save/UserDefault.store.corrupt");
    std::filesystem::current_path(before);
    FileUtils::getInstance()->setAssetRoot(assetRoot);
    EXPECT_EQ(value, "kept");
    EXPECT_FALSE(asideMade);
    EXPECT_FALSE(capture.contains("unreadable"));
}

// A store that cannot be written is a failure the caller sees, with the reason, and the
// previous store file stays as it was. Tests may run as root, so the unwritable places are
// ones no permission opens: a file where a folder should be, /proc, and a folder standing
// where the temp file goes.
TEST_F(UserDefaultTest, AFailedWriteIsReportedAndKeepsThePreviousStore) {
    auto* store = UserDefault::getInstance();
    ASSERT_TRUE(store->setStringForKey("SAVE_DATA", "old"));
    EXPECT_EQ(store->getLastWriteError(), "");
    const std::string previous = readStore();

    const std::string file = dir_.write("plain-file", "not a folder");
    for (const std::string& folder : {file, std::string("/proc")}) {
        FileUtils::getInstance()->setWritablePath(folder);
        auto* elsewhere = reopen();
        EXPECT_FALSE(elsewhere->setStringForKey("SAVE_DATA", "new")) << folder;
        EXPECT_FALSE(elsewhere->flush()) << folder;
        EXPECT_NE(elsewhere->getLastWriteError().find(folder), std::string::npos)
            << elsewhere->getLastWriteError();
    }

    FileUtils::getInstance()->setWritablePath(dir_.path());
    std::filesystem::create_directories(UserDefault::tempPath() + "/blocked");
    store = reopen();
    log::Capture capture;
    EXPECT_FALSE(store->setStringForKey("SAVE_DATA", "new"));
    EXPECT_FALSE(store->getLastWriteError().empty());
    EXPECT_TRUE(capture.contains("UserDefault.store.tmp"));
    EXPECT_EQ(readStore(), previous);
    std::filesystem::remove_all(UserDefault::tempPath());
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(store->getLastWriteError(), "");
    EXPECT_EQ(reopen()->getStringForKey("SAVE_DATA"), "new");
}

// Without root, a read-only folder refuses the write too.
TEST_F(UserDefaultTest, AReadOnlyFolderIsAFailedWrite) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    ASSERT_TRUE(UserDefault::getInstance()->setStringForKey("SAVE_DATA", "old"));
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
    const bool written = reopen()->setStringForKey("SAVE_DATA", "new");
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_all);
    EXPECT_FALSE(written);
    EXPECT_EQ(reopen()->getStringForKey("SAVE_DATA"), "old");
}

TEST_F(UserDefaultTest, StoreLivesInTheWritableFolder) {
    UserDefault::getInstance()->setStringForKey("k", "v");
    EXPECT_EQ(UserDefault::storePath(), dir_.path() + "/UserDefault.store");
    EXPECT_NE(readStore().find("k\tv\n"), std::string::npos);
}

} // namespace
} // namespace rl
