#include "DataTestEnv.h"

#include "data/SQLiteHelper.h"
#include "log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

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
    EXPECT_EQ(log.count("enter call back"), 1);
    EXPECT_EQ(log.count("just cache puzzle"), 1);
    EXPECT_TRUE(log.contains(">>>>>>>>>>>load puzzle ok: m3"));
}

TEST(SQLiteHelper, MissingPuzzleYieldsEmptyAndKeepsTheCache) {
    TempDirs dirs;
    datatest::openSmallDatabase(dirs, 5);
    SQLiteHelper* helper = SQLiteHelper::getInstance();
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
    EXPECT_EQ(helper->getVnText(), "Setting");
    EXPECT_EQ(helper->changeLanguage("Rate", LANGUAGE_VIETNAMESE), "Đánh giá");
    EXPECT_EQ(helper->changeLanguage("Đánh giá", LANGUAGE_ENGLISH), "Rate");
    EXPECT_EQ(helper->changeLanguage("unknown", LANGUAGE_ENGLISH), "");
    EXPECT_FALSE(helper->getTexts().count("unknown"));
    EXPECT_EQ(helper->changeLanguage("Missing", LANGUAGE_VIETNAMESE), "");
    EXPECT_EQ(helper->getText("Also missing"), "");
    EXPECT_TRUE(helper->getTexts().count("Missing"));
    EXPECT_TRUE(helper->getTexts().count("Also missing"));
    // A text two keys share goes back to the key that sorts first.
    helper->insertToMap("Zeta", "same");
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
    EXPECT_NE(helper->getResultCode(), 0);
    EXPECT_EQ(helper->getCount(), 0);
    EXPECT_EQ(helper->getPuzzleStr(1), "");
    EXPECT_TRUE(log.contains("querry error : "));
}

} // namespace
