/*
 * Gives each data test its own asset and writable folders and fills content databases for it.
 * Constructing the folders points the engine's shared FileUtils at them, so they must exist before
 * SQLiteHelper opens a database by its bare name. These are process-wide settings: of two live
 * sets, the one constructed last wins.
 */
#include "DataTestEnv.h"

#include "data/SQLiteHelper.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

namespace datatest {

namespace fs = std::filesystem;

TempDirs::TempDirs() {
    // mkdtemp writes the chosen name over the six X, so this must be a writable array, not a
    // pointer to a literal.
    char pattern[] = "/tmp/riverline-data-XXXXXX";
    const fs::path root = mkdtemp(pattern);
    assets = (root / "assets").string();
    writable = (root / "writable").string();
    fs::create_directories(assets);
    fs::create_directories(writable);
    rl::FileUtils::getInstance()->setAssetRoot(assets);
    rl::FileUtils::getInstance()->setSearchPaths({assets});
    rl::FileUtils::getInstance()->setWritablePath(writable);
    rl::UserDefault::destroyInstance();
}

TempDirs::~TempDirs() {
    rl::UserDefault::destroyInstance();
    std::error_code error;
    // The parent of assets is the mkdtemp root, so both folders go at once. The error_code
    // overload keeps a failed removal from throwing out of a destructor.
    fs::remove_all(fs::path(assets).parent_path(), error);
}

void writeDatabase(const std::string& path, int puzzles, const Pairs& forgo, const Pairs& texts) {
    // An existing file would make the CREATE TABLE statements fail; removing one that is not there
    // is no error.
    fs::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    auto exec = [db](const std::string& sql) {
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db));
        }
    };
    // Both values are bound as text; SQLite turns "12" into the integer 12 for the ID column.
    auto insert = [db](const char* sql, const std::string& a, const std::string& b) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        sqlite3_bind_text(s, 1, a.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, b.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_finalize(s);
    };
    exec("CREATE TABLE PUZZLE (ID INTEGER PRIMARY KEY, MOVES TEXT)");
    exec("CREATE TABLE FORGO (PIECENAME TEXT, MOVES TEXT)");
    exec("CREATE TABLE language (english TEXT, vietnamese TEXT)");
    // One transaction around the rows spares a commit to disk for each insert.
    exec("BEGIN");
    for (int id = 1; id <= puzzles; ++id) {
        std::string moves = "m";
        moves += std::to_string(id);
        insert("INSERT INTO PUZZLE VALUES (?, ?)", std::to_string(id), moves);
    }
    for (const auto& [name, moves] : forgo) {
        insert("INSERT INTO FORGO VALUES (?, ?)", name, moves);
    }
    for (const auto& [key, text] : texts) {
        insert("INSERT INTO language VALUES (?, ?)", key, text);
    }
    exec("COMMIT");
    sqlite3_close(db);
}

std::string builtDatabase() {
    return std::string(RIVERLINE_ASSET_DIR) + "/chesspuzzle.db";
}

void openSmallDatabase(const TempDirs& dirs, int puzzles, const Pairs& forgo, const Pairs& texts) {
    writeDatabase(dirs.assets + "/chesspuzzle.db", puzzles, forgo, texts);
    SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
}

} // namespace datatest
