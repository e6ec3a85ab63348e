/*
 * Takes the shared SQLiteHelper from opening the content asset through its queries, caches,
 * translations and failures. Each test creates its TempDirs first, because openDatabase looks for
 * the asset and writes its copy there. The helper outlives the tests, so each of them opens a
 * database again to start from a fresh state. Captured log lines tell a real query from a cached
 * answer, which the returned text alone cannot do.
 */
#include "DataTestEnv.h"

#include "data/SQLiteHelper.h"
#include "log/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include <sqlite3.h>

namespace {

using datatest::TempDirs;

TEST(SQLiteHelper, OpensACopyOfTheAssetAndCountsPuzzles) {
    TempDirs dirs;
    std::filesystem::copy_file(datatest::builtDatabase(), dirs.assets + "/chesspuzzle.db");
    // A stale copy from an earlier run is replaced.
    datatest::writeDatabase(dirs.writable + "/chesspuzzle.db", 3, {}, {});
    rl::log::Capture log;
    SQLiteHelper* helper = SQLiteHelper::getInstance();
    helper->openDatabase("chesspuzzle.db");
    EXPECT_EQ(helper->getResultCode(), 0);
    // The stale copy held 3 rows, so 160 shows that the new copy was the one opened and counted.
    EXPECT_EQ(helper->getCount(), 160);
    EXPECT_TRUE(log.contains("database open ok!"));
    EXPECT_EQ(std::filesystem::file_size(dirs.writable + "/chesspuzzle.db"),
              std::filesystem::file_size(datatest::builtDatabase()));
}

TEST(SQLiteHelper, CountOfSixtyFourRows) {
    TempDirs dirs;
    datatest::openSmallDatabase(dirs, 64);
    EXPECT_EQ(SQLiteHelper::getInstance()->getCount(), 64);
}

TEST(SQLiteHelper, SecondQueryForTheSamePuzzleComesFromTheCache) {
    TempDirs dirs;
    datatest::openSmallDatabase(dirs, 5);
    SQLiteHelper* helper = SQLiteHelper::getInstance();
    rl::log::Capture log;
    EXPECT_EQ(helper->getPuzzleStr(3), "m3");
    EXPECT_EQ(helper->getCachePuzzle(), 3);
    EXPECT_EQ(log.count("enter call back"), 1);
    EXPECT_EQ(helper->getPuzzleStr(3), "m3");
    // Still one callback after the second call: the answer came without another query.
    EXPECT_EQ(log.count("enter call back"), 1);
    EXPECT_EQ(log.count("just cache puzzle"), 1);
    EXPECT_TRUE(log.contains(">>>>>>>>>>>load puzzle ok: m3"));
}

TEST(SQLiteHelper, MissingPuzzleYieldsEmptyAndKeepsTheCache) {
    TempDirs dirs;
    datatest::openSmallDatabase(dirs, 5);
    SQLiteHelper* helper = SQLiteHelper::getInstance();
    // A miss with nothing cached leaves the cached id at -1. Further down, a miss after puzzle 2
    // was loaded also returns empty but leaves puzzle 2 cached, so the call without an argument
    // still gives "m2".
    EXPECT_EQ(helper->getPuzzleStr(99), ""); // fresh start: nothing cached
    EXPECT_EQ(helper->getCachePuzzle(), -1);
    EXPECT_EQ(helper->getPuzzleStr(2), "m2");
    EXPECT_EQ(helper->getPuzzleStr(99), "");
    EXPECT_EQ(helper->getCachePuzzle(), 2);
    EXPECT_EQ(helper->getPuzzleStr(), "m2");
    rl::log::Capture log;
    EXPECT_EQ(helper->getPuzzleStr(2), "m2");
    EXPECT_TRUE(log.contains("just cache puzzle"));
}

TEST(SQLiteHelper, ForgoNameIsOnlyEverAValue) {
    TempDirs dirs;
    datatest::openSmallDatabase(dirs, 1, {{"XDT", "1234"}, {"a'b\"c", "5678"}});
    SQLiteHelper* helper = SQLiteHelper::getInstance();
    EXPECT_EQ(helper->getForgoStr("XDT"), "1234");
    EXPECT_EQ(helper->getForgoStr("a'b\"c"), "5678");
    // Pasted into the query, the first name would match every row and the last would drop the
    // table. As bound values they match no piece name, and the lookup of "XDT" afterwards still
    // succeeds.
    for (const std::string name : {"' OR '1'='1", "XDT' --", "x'; DROP TABLE FORGO; --"}) {
        EXPECT_EQ(helper->getForgoStr(name), "") << name;
    }
    EXPECT_EQ(helper->getForgoStr("XDT"), "1234");
    EXPECT_EQ(helper->getForgoStr(), "1234");
}

TEST(SQLiteHelper, TextsTranslateBothWays) {
    TempDirs dirs;
    datatest::openSmallDatabase(dirs, 1, {},
                                {{"Setting", "Cài đặt"}, {"Rate", "Đánh giá"}, {"Setting", "Cài"}});
    SQLiteHelper* helper = SQLiteHelper::getInstance();
    helper->getLanguageData();
    EXPECT_EQ(helper->getText("Setting"), "Cài"); // the last row with a key wins
    // After getText("Setting") this returns the key that was asked for, not its translation.
    EXPECT_EQ(helper->getVnText(), "Setting");
    EXPECT_EQ(helper->changeLanguage("Rate", LANGUAGE_VIETNAMESE), "Đánh giá");
    EXPECT_EQ(helper->changeLanguage("Đánh giá", LANGUAGE_ENGLISH), "Rate");
    // An unknown text on the way to English adds nothing to the map, while a missing key asked for
    // in Vietnamese or through getText is entered in it, as the checks below show.
    EXPECT_EQ(helper->changeLanguage("unknown", LANGUAGE_ENGLISH), "");
    EXPECT_FALSE(helper->getTexts().count("unknown"));
    EXPECT_EQ(helper->changeLanguage("Missing", LANGUAGE_VIETNAMESE), "");
    EXPECT_EQ(helper->getText("Also missing"), "");
    EXPECT_TRUE(helper->getTexts().count("Missing"));
    EXPECT_TRUE(helper->getTexts().count("Also missing"));
    // A text two keys share goes back to the key that sorts first.
    helper->insertToMap("Zeta", "same");
    // Inserted after "Zeta", so getting "Alpha" back comes from key order and not from insertion
    // order.
    helper->insertToMap("Alpha", "same");
    EXPECT_EQ(helper->changeLanguage("same", LANGUAGE_ENGLISH), "Alpha");
}

TEST(SQLiteHelper, FailedOpenLeavesEveryQueryEmpty) {
    TempDirs dirs; // no asset at all
    rl::log::Capture log;
    SQLiteHelper* helper = SQLiteHelper::getInstance();
    helper->openDatabase("chesspuzzle.db");
    EXPECT_NE(helper->getResultCode(), 0);
    EXPECT_EQ(helper->getCount(), 0);
    EXPECT_EQ(helper->getPuzzleStr(1), "");
    EXPECT_EQ(helper->getForgoStr("XDT"), "");
    helper->getLanguageData();
    EXPECT_TRUE(helper->getTexts().empty());
    EXPECT_EQ(log.count("querry error : "), 3);
    // A plain SQLite open would create an empty file here; the failed open must not leave one
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dirs.writable + "/chesspuzzle.db"));
}

TEST(SQLiteHelper, DatabaseWithoutTablesFailsItsStatements) {
    TempDirs dirs;
    {
        std::FILE* f = std::fopen((dirs.assets + "/chesspuzzle.db").c_str(), "wb");
        std::fputs("not a database at all, just text", f);
        std::fclose(f);
    }
    rl::log::Capture log;
    SQLiteHelper* helper = SQLiteHelper::getInstance();
    helper->openDatabase("chesspuzzle.db");
    // SQLite reads the header lazily, so opening a text file can succeed and fail only at the
    // first statement. The helper's result code has to report it all the same.
    EXPECT_NE(helper->getResultCode(), 0);
    EXPECT_EQ(helper->getCount(), 0);
    EXPECT_EQ(helper->getPuzzleStr(1), "");
    EXPECT_TRUE(log.contains("querry error : "));
}

// Whether the puzzles and presets can be used, and if not why, for every way the content
// database can be unusable; a usable one gives no reason.
TEST(SQLiteHelper, SaysWhyTheContentCannotBeUsed) {
    namespace fs = std::filesystem;
    // Writes by length, so zero bytes are kept and an empty string gives an empty file.
    auto writeBytes = [](const std::string& path, const std::string& bytes) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    // Cuts a copy of the shipped database to a share of its size, rounded down to whole 4096-byte
    // blocks: half of 100000 bytes is 50000, which becomes 12 * 4096 = 49152. The header survives
    // while later content is gone.
    auto builtPart = [&](const std::string& path, double share) {
        const auto size = fs::file_size(datatest::builtDatabase());
        fs::copy_file(datatest::builtDatabase(), path);
        fs::resize_file(path, static_cast<std::uintmax_t>(double(size) * share) / 4096 * 4096);
    };
    struct Case {
        const char* what;
        // Prepares the asset, and the folders if the case needs it, before the database is opened.
        std::function<void(const TempDirs&, const std::string& asset)> make;
        const char* reason;
    };
    // An empty asset counts as missing, not damaged. A database without puzzles has a reason of
    // its own, and the usable one is marked by an empty reason.
    const Case cases[] = {
        {"the shipped database",
         [](const TempDirs&, const std::string& a) { fs::copy_file(datatest::builtDatabase(), a); },
         ""},
        {"no asset", [](const TempDirs&, const std::string&) {}, SQLiteHelper::MISSING},
        {"an empty file", [&](const TempDirs&, const std::string& a) { writeBytes(a, ""); },
         SQLiteHelper::MISSING},
        {"random bytes",
         [&](const TempDirs&, const std::string& a) {
             std::string bytes(8192, '\0');
             for (std::size_t i = 0; i < bytes.size(); ++i) {
                 // Computed from the index, so the bytes are the same on each run. Byte 0 is 0,
                 // where a SQLite file starts with 'S', so this can never pass for a database.
                 bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
             }
             writeBytes(a, bytes);
         },
         SQLiteHelper::DAMAGED},
        {"the first half of the shipped one",
         [&](const TempDirs&, const std::string& a) { builtPart(a, 0.5); }, SQLiteHelper::DAMAGED},
        {"another schema",
         [](const TempDirs&, const std::string& a) {
             // A valid SQLite file without the content tables is reported as damaged too.
             sqlite3* db = nullptr;
             sqlite3_open(a.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('x')",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         SQLiteHelper::DAMAGED},
        {"no puzzles",
         [](const TempDirs&, const std::string& a) { datatest::writeDatabase(a, 0, {}, {}); },
         SQLiteHelper::NO_PUZZLES},
        {"a data folder that is a file",
         [](const TempDirs& d, const std::string& a) {
             fs::copy_file(datatest::builtDatabase(), a);
             // The asset is good here; a plain file takes the place of the writable folder, so
             // there is nowhere to put the copy.
             fs::remove_all(d.writable);
             std::FILE* f = std::fopen(d.writable.c_str(), "wb");
             std::fclose(f);
         },
         SQLiteHelper::NOT_COPIED},
    };
    for (const Case& c : cases) {
        // New folders for each case, but the same helper: openDatabase has to replace the reason
        // and the count left by the case before. The usable database comes first, so leftovers
        // from it would show in the next case.
        TempDirs dirs;
        c.make(dirs, dirs.assets + "/chesspuzzle.db");
        SQLiteHelper* helper = SQLiteHelper::getInstance();
        helper->openDatabase("chesspuzzle.db");
        EXPECT_EQ(helper->unavailableReason(), c.reason) << c.what;
        // Only the unusable cases are held to an empty helper, even where the file itself can be
        // opened as a database.
        if (*c.reason != '\0') {
            EXPECT_EQ(helper->getCount(), 0) << c.what;
            EXPECT_EQ(helper->getPuzzleStr(1), "") << c.what;
        }
    }
}

} // namespace
