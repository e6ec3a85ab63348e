#pragma once

#include "data/GameLanguage.h"

#include <map>
#include <mutex>
#include <string>

struct sqlite3;

// The one owner of the read-only content database "chesspuzzle.db": the puzzle count, the
// setup of puzzle n (with a one-entry cache so the next puzzle can be fetched ahead of need),
// the handicap preset of one piece, and the Vietnamese text table kept in memory.
//
// Threads: the query operations (openDatabase, getPuzzleStr(int), getForgoStr(string),
// getLanguageData) each hold one mutex for the whole call, so the ahead-of-need fetch on a
// worker thread never overlaps a query of the main thread. Everything else, the text table
// included, is main-thread only. Every value reaches a statement as a bound parameter.
class SQLiteHelper {
public:
    static SQLiteHelper* getInstance();
    virtual ~SQLiteHelper();
    SQLiteHelper(const SQLiteHelper&) = delete;
    SQLiteHelper& operator=(const SQLiteHelper&) = delete;

    virtual int getCount() const { return count; }
    virtual void setCount(int value) { count = value; }
    // The puzzle fields are also written by the fetch-ahead thread, inside a query: the
    // getters read them under the query lock; the setters are the query's row callback's
    // and run with that lock already held.
    virtual std::string getPuzzleStr() const {
        std::lock_guard lock(mutex);
        return puzzleStr;
    }
    virtual void setPuzzleStr(std::string value) { puzzleStr = std::move(value); }
    virtual std::string getForgoStr() const { return forgoStr; }
    virtual void setForgoStr(std::string value) { forgoStr = std::move(value); }
    virtual std::string getVnText() const { return vnText; }
    virtual void setVnText(std::string value) { vnText = std::move(value); }
    virtual int getCachePuzzle() const {
        std::lock_guard lock(mutex);
        return cachePuzzle;
    }
    virtual void setCachePuzzle(int value) { cachePuzzle = value; }

    // Copies the asset to the writable folder (replacing any earlier copy), opens the copy,
    // checks it and reads the puzzle count. A missing asset, an unwritable folder or a file
    // that is not an intact puzzle database is a failed open (count 0). Opening again closes
    // the earlier database and forgets what was read from it.
    void openDatabase(const std::string& fileName);
    // Why the puzzles and handicap presets cannot be used (one of the reasons below, an
    // English caption); empty when the last open gave a usable database.
    std::string unavailableReason() const;
    static constexpr const char* MISSING = "the puzzle database is missing";
    static constexpr const char* NOT_COPIED =
        "the puzzle database could not be copied to the data folder";
    static constexpr const char* DAMAGED = "the puzzle database is damaged";
    static constexpr const char* NO_PUZZLES = "the puzzle database has no puzzles";
    // Setup moves of puzzle `id` (1-based). An id without a row yields the empty string and
    // leaves the cache as it was.
    std::string getPuzzleStr(int id);
    // Preset moves of one handicap code; the empty string when it has no row.
    std::string getForgoStr(const std::string& pieceName);
    // Fills the text table from `language`.
    void getLanguageData();
    // Vietnamese text for an English key; a missing key yields "" and is remembered so.
    std::string getText(const std::string& key);
    // Retranslates an on-screen caption: to Vietnamese as getText does; to English, the
    // first key (byte order) whose non-empty text is `text`, or "" when none.
    std::string changeLanguage(const std::string& text, GAME_LANGUAGE language);
    void insertToMap(const std::string& key, const std::string& text);
    void closeDatabase();

    int getResultCode() const { return resultCode; }
    std::string getSql() const { return sql; }
    const std::map<std::string, std::string>& getTexts() const { return texts; }

private:
    SQLiteHelper() = default;
    bool copyAsset(const std::string& fileName, std::string& path);
    // Runs a statement without parameters through sqlite3_exec.
    bool exec(const char* tag);
    // Runs sql with one bound value and hands every row to the row callback; rows counts them.
    template <typename Bind> bool query(const char* tag, Bind bind, int& rows);
    void logError();

    int count = 0;
    std::string puzzleStr;
    std::string forgoStr;
    std::string vnText;
    int cachePuzzle = -1;
    sqlite3* db = nullptr;
    std::string errMsg;
    int resultCode = 0;
    std::string sql;
    std::map<std::string, std::string> texts;
    std::string unavailable = MISSING;
    mutable std::mutex mutex;
};

// SQLite's row callback for every statement of SQLiteHelper; `tag` names the query
// ("TEXT_QUERY", "COUNT_QUERY", "FORGO_QUERY", otherwise a puzzle row). Always returns 0.
int onQueryRow(void* tag, int columns, char** values, char** names);
