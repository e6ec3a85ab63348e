/*
 * Turns three tab-separated source files into one SQLite database. Each reader checks its file row
 * by row, stops at the first fault and collects key and value pairs, so no database file is
 * touched until all three sources have passed. The puzzle and forgo readers don't store what the
 * source says but the move lists computed from it. Database then writes the pairs in one
 * transaction to a temporary file, which must be closed before it is renamed over the target.
 */
#include "ContentDb.h"

#include "ForgoPresets.h"
#include "PuzzleSetup.h"
#include "Tsv.h"

#include "game/Fen.h"

#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace contentdb {

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Ids must run 1, 2, 3 and so on in file order. Each accepted row adds one entry to out, so
// out.size() + 1 is the id expected next.
bool readPuzzles(const std::string& path, Rows& out, std::string& error) {
    std::vector<TsvRow> rows;
    if (!readTsv(path, {"id", "fen", "mate_in", "first_move_iccs", "source", "name", "license"},
                 rows, error)) {
        return false;
    }
    for (const TsvRow& row : rows) {
        const std::string expected = std::to_string(out.size() + 1);
        const std::string& id = row.fields[0];
        // Leading zeros are skipped before comparing: "007" has its first other digit at index 2
        // and becomes "7". An id that is empty or all zeros gives npos, which has to be caught
        // first because substr(npos) would throw.
        const std::size_t digits = id.find_first_not_of('0');
        if (digits == std::string::npos || id.substr(digits) != expected) {
            error = where(path, row.line) + "id " + id + " out of sequence, expected " + expected;
            return false;
        }
        FenPosition position;
        std::string fault;
        if (!parseFen(row.fields[1], position, fault)) {
            error = where(path, row.line) + "bad FEN: " + fault;
            return false;
        }
        // The generated setup starts with red and ends with green's move, so red is the side to
        // move once it has been played.
        if (!position.redToMove) {
            error = where(path, row.line) + "red must be to move";
            return false;
        }
        std::string moves;
        if (!buildPuzzleSetup(position.cells, moves, fault)) {
            error = where(path, row.line) + fault;
            return false;
        }
        // Stores the counted id, not the source text, so insert can later convert it with
        // std::stoi without failing.
        out.emplace_back(expected, moves);
    }
    // Zero needs its own test because 0 % 16 is 0. 32 puzzles pass; 40 leave a remainder of 8 and
    // are refused.
    if (out.empty() || out.size() % PUZZLES_PER_PAGE != 0) {
        error = path + ": " + std::to_string(out.size()) + " puzzles, not a positive multiple of " +
                std::to_string(PUZZLES_PER_PAGE);
        return false;
    }
    return true;
}

bool readForgo(const std::string& path, Rows& out, std::string& error) {
    std::vector<TsvRow> rows;
    if (!readTsv(path, {"code", "square", "capturer", "tempo"}, rows, error)) {
        return false;
    }
    // Holds the same pairs as out, but keyed by code, to catch duplicates and to let the
    // verification look presets up. out keeps the file order.
    std::map<std::string, std::string> presets;
    for (const TsvRow& row : rows) {
        const ForgoSource source{row.fields[0], row.fields[1], row.fields[2], row.fields[3]};
        std::string moves;
        std::string fault;
        if (!buildForgoPreset(source, moves, fault)) {
            error = where(path, row.line) + fault;
            return false;
        }
        if (!presets.emplace(source.code, moves).second) {
            error = where(path, row.line) + "second preset for " + source.code;
            return false;
        }
        out.emplace_back(source.code, moves);
    }
    // Has to wait until every row is read, since it checks presets in combination. No single row
    // is to blame for a fault here, so only the path is put in front.
    if (!verifyForgoPresets(presets, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool readTexts(const std::string& path, Rows& out, std::string& error) {
    std::vector<TsvRow> rows;
    if (!readTsv(path, {"english", "vietnamese"}, rows, error)) {
        return false;
    }
    // Both maps remember the line of the first use. A failed emplace leaves that entry as it was,
    // so the message can point back to it.
    std::map<std::string, int> keys;
    std::map<std::string, int> texts;
    for (const TsvRow& row : rows) {
        const std::string& key = row.fields[0];
        const std::string& text = row.fields[1];
        if (key.empty() || text.empty()) {
            error = where(path, row.line) + "empty caption";
            return false;
        }
        if (!keys.emplace(key, row.line).second) {
            error = where(path, row.line) + "\"" + key + "\" already on line " +
                    std::to_string(keys[key]);
            return false;
        }
        // Switching back to English looks a key up by its text, so texts must be unique.
        if (!texts.emplace(text, row.line).second) {
            error = where(path, row.line) + "\"" + text + "\" already the text of line " +
                    std::to_string(texts[text]);
            return false;
        }
        out.emplace_back(key, text);
    }
    return true;
}

// Owns the connection and closes it on destruction, on the failure paths too.
class Database {
public:
    ~Database() { sqlite3_close(db_); }
    // A failed sqlite3_open normally still hands back a handle, which message() needs for the
    // error text and the destructor has to close.
    bool open(const std::string& path) { return sqlite3_open(path.c_str(), &db_) == SQLITE_OK; }
    bool exec(const char* sql) {
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // Runs one prepared statement once per row, with the key as parameter 1 and the value as
    // parameter 2. After a failed row ok stays false and no further row is stepped, but the loop
    // still ends at the finalize call.
    bool insert(const char* sql, const Rows& rows, bool integerKey) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
            return false;
        }
        bool ok = true;
        for (const auto& [key, value] : rows) {
            if (integerKey) {
                sqlite3_bind_int(statement, 1, std::stoi(key));
            } else {
                // SQLITE_TRANSIENT makes SQLite take its own copy of the text; -1 means it runs to
                // the terminating null.
                sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            }
            sqlite3_bind_text(statement, 2, value.c_str(), -1, SQLITE_TRANSIENT);
            ok = ok && sqlite3_step(statement) == SQLITE_DONE;
            // A stepped statement must be reset before it can be bound and run again.
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
        return ok;
    }
    std::string message() const { return sqlite3_errmsg(db_); }

private:
    sqlite3* db_ = nullptr;
};

} // namespace

bool buildContentDb(const std::string& contentDir, const std::string& outFile, std::string& error) {
    Rows puzzles;
    Rows forgo;
    Rows texts;
    if (!readPuzzles(contentDir + "/puzzles.tsv", puzzles, error) ||
        !readForgo(contentDir + "/forgo.tsv", forgo, error) ||
        !readTexts(contentDir + "/texts.tsv", texts, error)) {
        return false;
    }
    const std::string temp = outFile + ".tmp";
    // A file left by an interrupted build would already hold the tables and make CREATE TABLE
    // fail.
    std::remove(temp.c_str());
    {
        // The inner block ends the connection before the rename below. If the chain stops before
        // COMMIT, closing rolls the open transaction back.
        Database db;
        const bool ok =
            db.open(temp) && db.exec("BEGIN") &&
            db.exec("CREATE TABLE PUZZLE (ID INTEGER PRIMARY KEY, MOVES TEXT NOT NULL)") &&
            db.exec("CREATE TABLE FORGO (PIECENAME TEXT PRIMARY KEY, MOVES TEXT NOT NULL)") &&
            db.exec("CREATE TABLE language (english TEXT PRIMARY KEY, vietnamese TEXT NOT NULL)") &&
            db.insert("INSERT INTO PUZZLE (ID, MOVES) VALUES (?, ?)", puzzles, true) &&
            db.insert("INSERT INTO FORGO (PIECENAME, MOVES) VALUES (?, ?)", forgo, false) &&
            db.insert("INSERT INTO language (english, vietnamese) VALUES (?, ?)", texts, false) &&
            db.exec("COMMIT");
        if (!ok) {
            error = outFile + ": " + db.message();
            return false;
        }
    }
    if (std::rename(temp.c_str(), outFile.c_str()) != 0) {
        error = outFile + ": cannot be written";
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace contentdb
