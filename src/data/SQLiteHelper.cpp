/*
 * Copies the content database to the writable folder, opens the copy read-only and serves puzzles,
 * presets and the language table from it. An operation puts its text in sql and runs it through
 * exec or query; both pass each row to onQueryRow, which stores it in the singleton through the
 * setters. The operation then reads the result back from those fields. The public operations take
 * the mutex, while exec, query and the callback rely on it being held. openDatabase must succeed
 * before the others can query.
 */
#include "data/SQLiteHelper.h"

#include "engine/FileUtils.h"
#include "log/Log.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* TEXT_QUERY = "TEXT_QUERY";
constexpr const char* COUNT_QUERY = "COUNT_QUERY";
constexpr const char* FORGO_QUERY = "FORGO_QUERY";
// Matches none of the names onQueryRow tests for, so puzzle rows reach its last branch.
constexpr const char* PUZZLE_QUERY = "puzzle data";

bool sameTag(const char* tag, const char* name) {
    const std::size_t length = std::strlen(name);
    return std::strlen(tag) == length && std::memcmp(tag, name, length) == 0;
}

// SQLite's own check of the file's structure: a truncated or overwritten database fails it.
bool isIntact(sqlite3* db) {
    // quick_check answers with the single row "ok" or with descriptions of problems, so the first
    // row decides.
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK &&
              sqlite3_step(statement) == SQLITE_ROW;
    if (ok) {
        const unsigned char* answer = sqlite3_column_text(statement, 0);
        ok = answer != nullptr && std::strcmp(reinterpret_cast<const char*>(answer), "ok") == 0;
    }
    sqlite3_finalize(statement);
    return ok;
}

} // namespace

// Runs while the calling operation holds the mutex, which is not recursive: a call from here to a
// method that locks, such as getPuzzleStr(), would hang. NULL values become empty strings.
// Returning 0 matters to sqlite3_exec, which stops at any other value.
int onQueryRow(void* tag, int columns, char** values, char** names) {
    ENGINE_LOG("enter call back");
    for (int i = 0; i < columns; ++i) {
        ENGINE_LOG("%d. %s, %s", i, values[i] ? values[i] : "NULL", names[i] ? names[i] : "");
    }
    SQLiteHelper* helper = SQLiteHelper::getInstance();
    const char* name = static_cast<const char*>(tag);
    const std::string first = (columns > 0 && values[0]) ? values[0] : "";
    if (sameTag(name, TEXT_QUERY)) {
        helper->setVnText(first);
        if (columns > 1) {
            helper->insertToMap(first, values[1] ? values[1] : "");
        }
    } else if (sameTag(name, COUNT_QUERY)) {
        helper->setCount(std::atoi(first.c_str()));
    } else if (sameTag(name, FORGO_QUERY)) {
        helper->setForgoStr(first);
    } else {
        helper->setPuzzleStr(first);
    }
    return 0;
}

SQLiteHelper* SQLiteHelper::getInstance() {
    // Built in static storage and never destroyed: a detached prefetch thread may still be
    // querying while the process exits.
    alignas(SQLiteHelper) static unsigned char storage[sizeof(SQLiteHelper)];
    static SQLiteHelper* const instance = ::new (storage) SQLiteHelper();
    return instance;
}

SQLiteHelper::~SQLiteHelper() {
    closeDatabase();
}

// Sets unavailable as it goes, so the reason is already right at whichever step it returns false.
// An empty asset counts as missing.
bool SQLiteHelper::copyAsset(const std::string& fileName, std::string& path) {
    const std::vector<unsigned char> bytes =
        rl::FileUtils::getInstance()->getDataFromFile(fileName);
    if (bytes.empty()) {
        XQLOG("database asset missing: %s", fileName.c_str());
        unavailable = MISSING;
        return false;
    }
    path = rl::FileUtils::getInstance()->getWritablePath() + fileName;
    unavailable = NOT_COPIED;
    // Written beside the target (a name of this process's own) and renamed, so a reader
    // never sees half a copy.
    const std::string temp = path + ".tmp." + std::to_string(::getpid());
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        XQLOG("cannot write database copy: %s", temp.c_str());
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    // fclose is checked because buffered bytes may fail to reach the disk only then. The rename
    // runs only after a complete write, so a failure leaves any earlier copy in place.
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        XQLOG("cannot write database copy: %s", path.c_str());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

void SQLiteHelper::openDatabase(const std::string& fileName) {
    XQ_ENTER("void SQLiteHelper::openDatabase(std::string)");
    std::lock_guard lock(mutex);
    // The old connection is closed before its file is replaced. Everything read from it is dropped
    // too: a cachePuzzle left at 7 would serve puzzle 7 of the old database. The text table stays
    // empty until getLanguageData runs again.
    if (db) {
        sqlite3_close(db);
        db = nullptr;
    }
    count = 0;
    puzzleStr.clear();
    forgoStr.clear();
    cachePuzzle = -1;
    texts.clear();

    std::string path;
    if (!copyAsset(fileName, path)) {
        resultCode = SQLITE_CANTOPEN;
        return;
    }
    // Set ahead of the checks, so each early return below leaves this reason; only the last line
    // replaces it.
    unavailable = DAMAGED;
    resultCode = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (resultCode != SQLITE_OK) {
        XQLOG("database open failed: %s", sqlite3_errstr(resultCode));
        // SQLite can hand out a handle even when opening fails, and it must still be closed;
        // closing null does nothing.
        sqlite3_close(db);
        db = nullptr;
        return;
    }
    ENGINE_LOG("database open ok!");
    if (!isIntact(db)) {
        XQLOG("database damaged: %s", path.c_str());
        resultCode = SQLITE_CORRUPT;
        return;
    }
    sql = "SELECT COUNT(ID) FROM PUZZLE";
    if (!exec(COUNT_QUERY)) {
        logError();
        count = 0;
        return;
    }
    // A handicap game needs the presets, as a puzzle needs its setup.
    int presets = 0;
    sql = "SELECT MOVES FROM FORGO WHERE PIECENAME=?";
    // Tests that the FORGO table and both columns exist, since preparing the statement fails
    // without them. The number of rows is not looked at.
    if (!query(
            FORGO_QUERY, [](sqlite3_stmt* s) { return sqlite3_bind_text(s, 1, "", 0, nullptr); },
            presets)) {
        logError();
        count = 0;
        return;
    }
    unavailable = count > 0 ? "" : NO_PUZZLES;
}

std::string SQLiteHelper::unavailableReason() const {
    std::lock_guard lock(mutex);
    return unavailable;
}

void SQLiteHelper::logError() {
    XQLOG("querry error : %s", errMsg.c_str());
}

// The caller sets sql and holds the mutex. On failure resultCode and errMsg tell why, ready for
// logError().
bool SQLiteHelper::exec(const char* tag) {
    if (!db) {
        resultCode = SQLITE_MISUSE;
        errMsg = "database not open";
        return false;
    }
    char* message = nullptr;
    resultCode = sqlite3_exec(db, sql.c_str(), onQueryRow, const_cast<char*>(tag), &message);
    if (resultCode != SQLITE_OK) {
        // SQLite allocates this message, so it is copied into errMsg and then released with
        // sqlite3_free.
        errMsg = message ? message : sqlite3_errstr(resultCode);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Prepares sql, lets bind set the value and steps through the rows. bind returns a SQLite code, so
// a failed bind skips the loop just as a failed prepare does. With no rows the call still succeeds
// and rows is 0, which callers must check, because the result field then keeps its earlier value.
template <typename Bind> bool SQLiteHelper::query(const char* tag, Bind bind, int& rows) {
    rows = 0;
    if (!db) {
        resultCode = SQLITE_MISUSE;
        errMsg = "database not open";
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    resultCode = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    if (resultCode == SQLITE_OK) {
        resultCode = bind(statement);
    }
    while (resultCode == SQLITE_OK) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_DONE) {
            break;
        }
        if (step != SQLITE_ROW) {
            resultCode = step;
            break;
        }
        const int columns = sqlite3_column_count(statement);
        // Builds the same argument arrays that sqlite3_exec passes, so one callback serves both
        // paths. The vectors have their full size from the start, so the pointers into the strings
        // stay valid during the call. A NULL column stays a null pointer.
        std::vector<std::string> texts(columns);
        std::vector<char*> values(columns);
        std::vector<char*> names(columns);
        for (int i = 0; i < columns; ++i) {
            const unsigned char* text = sqlite3_column_text(statement, i);
            values[i] = nullptr;
            if (text) {
                texts[i] = reinterpret_cast<const char*>(text);
                values[i] = texts[i].data();
            }
            names[i] = const_cast<char*>(sqlite3_column_name(statement, i));
        }
        onQueryRow(const_cast<char*>(tag), columns, values.data(), names.data());
        ++rows;
    }
    if (resultCode != SQLITE_OK) {
        // Read before the statement is finalized, while the connection still holds this error.
        errMsg = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return resultCode == SQLITE_OK;
}

std::string SQLiteHelper::getPuzzleStr(int id) {
    std::lock_guard lock(mutex);
    // Asking for puzzle 8 twice queries once: the first call stores 8 in cachePuzzle, the second
    // returns the kept text without touching the database.
    if (cachePuzzle == id) {
        ENGINE_LOG("just cache puzzle");
        return puzzleStr;
    }
    sql = "SELECT MOVES from PUZZLE WHERE ID=?";
    int rows = 0;
    const bool ok = query(
        PUZZLE_QUERY, [id](sqlite3_stmt* s) { return sqlite3_bind_int(s, 1, id); }, rows);
    if (!ok) {
        logError();
        return "";
    }
    if (rows == 0) {
        XQLOG("no puzzle %d", id);
        return "";
    }
    ENGINE_LOG(">>>>>>>>>>>load puzzle ok: %s", puzzleStr.c_str());
    // Set only after a row has arrived, so the cached id and puzzleStr belong together.
    cachePuzzle = id;
    return puzzleStr;
}

std::string SQLiteHelper::getForgoStr(const std::string& pieceName) {
    std::lock_guard lock(mutex);
    sql = "SELECT MOVES from FORGO WHERE PIECENAME=?";
    int rows = 0;
    const bool ok = query(
        FORGO_QUERY,
        [&pieceName](sqlite3_stmt* s) {
            return sqlite3_bind_text(s, 1, pieceName.data(), static_cast<int>(pieceName.size()),
                                     SQLITE_TRANSIENT);
        },
        rows);
    if (!ok) {
        logError();
        return "";
    }
    // Without this check a code that has no row would return the preset left in forgoStr by an
    // earlier call.
    if (rows == 0) {
        XQLOG("no forgo preset %s", pieceName.c_str());
        return "";
    }
    ENGINE_LOG(">>>>>>>>>>>load forgo ok: %s", forgoStr.c_str());
    return forgoStr;
}

void SQLiteHelper::getLanguageData() {
    std::lock_guard lock(mutex);
    // onQueryRow takes the first column as the key and the second as the text, so the column order
    // of the table matters.
    sql = "SELECT * from language";
    if (!exec(TEXT_QUERY)) {
        logError();
    }
}

std::string SQLiteHelper::getText(const std::string& key) {
    // Indexing adds a missing key with an empty text, so the table can grow on lookups;
    // changeLanguage skips such entries.
    return texts[key];
}

std::string SQLiteHelper::changeLanguage(const std::string& text, GAME_LANGUAGE language) {
    if (language == LANGUAGE_VIETNAMESE) {
        return texts[text];
    }
    // The map is walked in key order, so when keys "A" and "B" share one text, "A" is returned.
    for (const auto& [key, vietnamese] : texts) {
        // An empty text is a caption without translation, never a match.
        if (!vietnamese.empty() && vietnamese == text) {
            return key;
        }
    }
    return "";
}

void SQLiteHelper::insertToMap(const std::string& key, const std::string& text) {
    // A later row with the same key replaces the earlier text.
    texts[key] = text;
}

void SQLiteHelper::closeDatabase() {
    std::lock_guard lock(mutex);
    // Only the connection goes: count, the texts and the cached puzzle remain, so that puzzle can
    // still be returned while other queries fail with "database not open". Closing twice is
    // harmless, as db is null the second time.
    sqlite3_close(db);
    db = nullptr;
}
