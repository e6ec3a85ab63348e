// Both programs run as a user runs them over damaged data: a store that is no store file
// (a folder, a link to an endless device, a file over the size bound, garbage), a stored
// document that does not read, a puzzle index out of range, a content database that cannot
// be used, and a data folder that cannot be written. Neither program crashes or hangs; what
// could not be read is kept aside and the player is told on screen.
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct ProgramEnd {
    int code = -1;
    std::string out;
    std::string err;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A store file holding one document under SAVE_DATA.
std::string storeWith(const std::string& document) {
    return "riverline-store 1\nSAVE_DATA\t" + document + "\nend 1\n";
}

class DataFolderDamage : public ::testing::Test {
protected:
    ProgramEnd runInWork(const std::string& commandLine, const std::string& input = "") {
        const std::string in = work.write("input.txt", input);
        const std::string command = "cd '" + work.path() + "' && " + commandLine + " < '" + in +
                                    "' > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(work.file("out.txt")),
                readFile(work.file("err.txt"))};
    }
    ProgramEnd game(const std::string& dataDir, const std::string& script,
             const std::string& extra = "") {
        const std::string file = work.write("script.txt", script);
        return runInWork("timeout 60 '" RIVERLINE_GAME "' --headless --data-dir '" + dataDir +
                         "' --script '" + file + "' " + extra);
    }
    ProgramEnd play(const std::string& dataDir, const std::string& input) {
        return runInWork("timeout 60 '" RIVERLINE_CLI "' play --level 0 --data-dir '" + dataDir +
                             "'",
                         input);
    }
    // An asset folder of links to the build's assets, with `database` as its content database.
    std::string assetsWithDatabase(const std::function<void(const std::string&)>& database) {
        const fs::path root = work.file("assets");
        fs::remove_all(root);
        for (const auto& entry : fs::directory_iterator(RIVERLINE_ASSET_DIR)) {
            if (entry.path().filename() != "chesspuzzle.db") {
                fs::create_directories(root);
                fs::create_symlink(entry.path(), root / entry.path().filename());
            }
        }
        database((root / "chesspuzzle.db").string());
        return root.string();
    }

    rl::test::TempDir work{"riverline-damage"};
};

// Whatever stands in the store's place, both programs start on defaults, keep it aside whole
// and go on saving; the game says so on its first screen.
TEST_F(DataFolderDamage, AStoreThatIsNoStoreFileIsKeptAsideAndTheGameStarts) {
    struct Case {
        const char* what;
        std::function<void(const std::string& store)> make;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& s) { fs::create_directories(s + "/inside"); }},
        {"a link to /dev/zero", [](const std::string& s) { fs::create_symlink("/dev/zero", s); }},
        {"a file over the size bound",
         [](const std::string& s) {
             std::ofstream(s) << "riverline-store 1\n";
             fs::resize_file(s, 64LL << 20);
         }},
        {"garbage", [](const std::string& s) { std::ofstream(s) << "\x7f garbage"; }},
    };
    int round = 0;
    for (const Case& c : cases) {
        const std::string data = work.file("game" + std::to_string(round));
        const std::string cli = work.file("cli" + std::to_string(round++));
        for (const std::string& dir : {data, cli}) {
            fs::create_directories(dir);
            c.make(dir + "/UserDefault.store");
        }
        const ProgramEnd run = game(data, "wait-until text A saved game could not be read and was set aside 10\n"
                                   "expect text Single Player\n"
                                   "tap-text Two Players\n"
                                   "wait 2\n"
                                   "move h2e2\n"
                                   "background\n"
                                   "quit\n");
        EXPECT_EQ(run.code, 0) << c.what << ": " << run.err;
        EXPECT_TRUE(fs::exists(fs::symlink_status(data + "/UserDefault.store.corrupt"))) << c.what;
        EXPECT_NE(readFile(data + "/UserDefault.store").find("TWOPLAYER_STR"), std::string::npos)
            << c.what;

        const ProgramEnd text = play(cli, "h2e2\nquit\n");
        EXPECT_EQ(text.code, 0) << c.what << ": " << text.err;
        EXPECT_NE(text.out.find("game saved"), std::string::npos) << c.what;
        EXPECT_NE(text.err.find("play: A saved game could not be read and was set aside"),
                  std::string::npos)
            << c.what << ": " << text.err;
        EXPECT_TRUE(fs::exists(fs::symlink_status(cli + "/UserDefault.store.corrupt"))) << c.what;
    }
}

// A stored document that is no JSON is kept in the store and announced on the menu, once.
TEST_F(DataFolderDamage, AnUnreadableDocumentIsAnnouncedOnceOnTheMenu) {
    const std::string data = work.file("data");
    fs::create_directories(data);
    std::ofstream(data + "/UserDefault.store") << storeWith("{not json");
    const ProgramEnd first = game(data, "wait-until text A saved game could not be read and was set aside 10\n"
                                 "wait 6\n"
                                 "expect-not name NOTICE\n"
                                 "quit\n");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_NE(readFile(data + "/UserDefault.store").find("SAVE_DATA_UNREADABLE\t{not json"),
              std::string::npos);
    const ProgramEnd second = game(data, "wait-until text Single Player 10\n"
                                  "wait 1\n"
                                  "expect-not name NOTICE\n"
                                  "quit\n");
    EXPECT_EQ(second.code, 0) << second.err;
}

// The largest stored puzzle index opens the first puzzle (no overflow on the way).
TEST_F(DataFolderDamage, AnOutOfRangePuzzleIndexOpensTheFirstPuzzle) {
    const std::string data = work.file("data");
    fs::create_directories(data);
    std::ofstream(data + "/UserDefault.store") << storeWith("{\"CURRENT_PUZZLE\":2147483647}");
    const ProgramEnd run = game(data, "wait-until text Endgame 10\n"
                               "tap-text Endgame\n"
                               "wait-until image next_btn.png 10\n"
                               "expect text 1/160\n"
                               "quit\n");
    EXPECT_EQ(run.code, 0) << run.err;
}

// A content database that cannot be used: Endgame and Forgo Pieces say so instead of
// opening a board, in both languages, and the rest of the game plays.
TEST_F(DataFolderDamage, WithoutAUsableDatabaseThePuzzleEntriesSaySo) {
    const std::string shipped = std::string(RIVERLINE_ASSET_DIR) + "/chesspuzzle.db";
    struct Case {
        const char* what;
        std::function<void(const std::string&)> database;
        const char* reason;
    };
    const Case cases[] = {
        {"truncated",
         [&](const std::string& db) {
             fs::copy_file(shipped, db);
             fs::resize_file(db, fs::file_size(shipped) / 2);
         },
         "the puzzle database is damaged"},
        {"random bytes",
         [](const std::string& db) {
             std::string bytes(20000, '\0');
             for (std::size_t i = 0; i < bytes.size(); ++i) {
                 bytes[i] = static_cast<char>((i * 2654435761u) >> 11);
             }
             std::ofstream(db, std::ios::binary) << bytes;
         },
         "the puzzle database is damaged"},
        {"empty", [](const std::string& db) { std::ofstream{db}; },
         "the puzzle database is missing"},
        {"another schema",
         [&](const std::string& db) {
             const std::string sql = "sqlite3 '" + db + "' 'CREATE TABLE t (x);' 2>/dev/null";
             if (std::system(sql.c_str()) != 0) {
                 // Without the sqlite3 program: a database file of the wrong shape all the same.
                 std::ofstream(db, std::ios::binary) << "SQLite format 3";
             }
         },
         "the puzzle database is damaged"},
    };
    for (const Case& c : cases) {
        const std::string assets = assetsWithDatabase(c.database);
        const std::string data = work.file(std::string("data-") + c.what);
        const std::string notice = std::string("Puzzles are not available: ") + c.reason;
        const ProgramEnd run = game(data,
                             "wait-until text Endgame 10\n"
                             "tap-text Endgame\n"
                             "wait-until text " + notice + " 2\n"
                             "wait 1\n"
                             "expect name MenuScene\n"
                             "wait 5\n"
                             "tap-text Forgo Pieces\n"
                             "wait-until text " + notice + " 2\n"
                             "wait 1\n"
                             "expect name MenuScene\n"
                             "tap-text Two Players\n"
                             "wait-until name MAIN_SCENE_LAYER 10\n"
                             "move h2e2\n"
                             "quit\n",
                             "--assets '" + assets + "'");
        EXPECT_EQ(run.code, 0) << c.what << ": " << run.err;
    }
    const std::string assets = assetsWithDatabase([](const std::string&) {});
    const ProgramEnd vietnamese = game(work.file("data-vn"),
                                "wait-until text Endgame 10\n"
                                "tap-name vnFlag\n"
                                "tap-name puzzleBtn\n"
                                "wait-until text Không dùng được cờ thế: thiếu cơ sở dữ liệu cờ thế 2\n"
                                "quit\n",
                                "--assets '" + assets + "'");
    EXPECT_EQ(vietnamese.code, 0) << vietnamese.err;
}

// A data folder that is a file: the database cannot be copied there (the puzzle entries say
// so), every save fails and the player is told on screen, once per failure, and the run
// ends with 1.
TEST_F(DataFolderDamage, AnUnwritableDataFolderIsSaidOnScreen) {
    const std::string file = work.write("plain-file", "not a folder");
    const ProgramEnd run = game(file,
                         "wait-until text Endgame 10\n"
                         "tap-text Endgame\n"
                         "wait-until text Puzzles are not available: the puzzle database could "
                         "not be copied to the data folder 2\n"
                         "wait 6\n"
                         "tap-name vnFlag\n"
                         "wait-until name NOTICE 2\n"
                         "quit\n",
                         "--verbose");
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_NE(run.err.find("notice: Không lưu được ván cờ của bạn: cannot write " + file +
                           "/UserDefault.store.tmp."),
              std::string::npos)
        << run.err;
    EXPECT_EQ(readFile(file), "not a folder");
}

} // namespace
