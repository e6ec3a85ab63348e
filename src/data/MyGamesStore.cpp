/*
 * Keeps finished games as rows of one SQLite table and reads them back as StoredGame values or as
 * counts per engine and level. Opening checks the schema version and creates the table in one
 * transaction; only then is a store handed out. Each later operation prepares its own statement,
 * binds its values, steps it and finalizes it on return. Enum values pass through name functions
 * on the way in and are checked on the way out. Failures reported by SQLite go through fail(),
 * which records the text that lastError() gives.
 */
#include "data/MyGamesStore.h"

#include "engine/FileUtils.h"
#include "log/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>

namespace {

// The schema version this code writes, kept in SQLite's user_version.
constexpr int SCHEMA_VERSION = 1;

// AUTOINCREMENT keeps the id of a deleted game from being given to a later one, so an old id
// cannot come to mean another game.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS games ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " played_at TEXT NOT NULL,"
    " mode INTEGER NOT NULL,"
    " engine TEXT NOT NULL,"
    " level INTEGER NOT NULL,"
    " side TEXT NOT NULL,"
    " result TEXT NOT NULL,"
    " record TEXT NOT NULL)";

// gameOfRow reads these by position, so the order here and its column numbers must change
// together.
constexpr const char* COLUMNS = "id, played_at, mode, engine, level, side, result, record";

const char* sideName(PlayerSide side) {
    return side == PlayerSide::Red ? "red" : "black";
}

// These words are stored in the rows and are also spelled out in the SQL of statistics(). Changing
// one would make gameOfRow skip the rows already written with it.
const char* outcomeName(GameOutcome outcome) {
    switch (outcome) {
    case GameOutcome::Win:
        return "win";
    case GameOutcome::Draw:
        return "draw";
    case GameOutcome::Loss:
        return "loss";
    case GameOutcome::Abandoned:
        return "abandoned";
    }
    return "abandoned";
}

// Searches through outcomeName, so the two directions cannot disagree. A new outcome must also be
// added to this list, or its rows would be skipped when read.
std::optional<GameOutcome> outcomeNamed(const std::string& name) {
    for (GameOutcome outcome :
         {GameOutcome::Win, GameOutcome::Draw, GameOutcome::Loss, GameOutcome::Abandoned}) {
        if (name == outcomeName(outcome)) {
            return outcome;
        }
    }
    return std::nullopt;
}

bool isKnownMode(int mode) {
    return mode == MODE_SINGLE_PLAYER || mode == MODE_TWO_PLAYER || mode == MODE_PUZZLE ||
           mode == MODE_FORGO;
}

// A prepared statement, finalized when it goes.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) {
        // When preparing fails, statement_ stays null. ok() then returns false, and finalizing
        // null does nothing.
        code_ = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return code_ == SQLITE_OK && statement_; }
    void bind(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
    void bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so a temporary string, as add() passes
        // for side and result, may be gone before step() runs.
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return sqlite3_step(statement_); }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string text(int column) const {
        // The text is fetched before its size because fetching may convert the value, and the size
        // must be that of the converted bytes. A NULL column becomes an empty string.
        const auto* bytes = sqlite3_column_text(statement_, column);
        const int size = sqlite3_column_bytes(statement_, column);
        return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size))
                     : std::string();
    }

private:
    sqlite3_stmt* statement_ = nullptr;
    int code_ = SQLITE_ERROR;
};

// A row of COLUMNS; nullopt for a row whose values this version does not know.
std::optional<StoredGame> gameOfRow(const Statement& row) {
    StoredGame game;
    game.id = row.integer(0);
    game.playedAt = row.text(1);
    const std::int64_t mode = row.integer(2);
    game.engine = row.text(3);
    game.level = static_cast<int>(row.integer(4));
    const std::string side = row.text(5);
    const std::optional<GameOutcome> result = outcomeNamed(row.text(6));
    game.record = row.text(7);
    // The checks come before the enum conversions below, so a row with mode 2 or side "blue" is
    // logged and dropped rather than turned into some valid-looking game.
    if (!isKnownMode(static_cast<int>(mode)) || (side != "red" && side != "black") || !result) {
        XQLOG("my games: row %lld has values this version does not know; skipped",
              static_cast<long long>(game.id));
        return std::nullopt;
    }
    game.mode = static_cast<GAME_MODE>(mode);
    game.side = side == "red" ? PlayerSide::Red : PlayerSide::Black;
    game.result = *result;
    return game;
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

MyGamesStore::MyGamesStore(Key, sqlite3* db) : db_(db) {}

MyGamesStore::~MyGamesStore() {
    // SQLite refuses to close a connection that still has open statements. The statements here are
    // locals of the methods, so they are finalized before the store can go.
    sqlite3_close(db_);
}

std::unique_ptr<MyGamesStore> MyGamesStore::open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                     nullptr);
    // The store owns the handle from here on, even a failed one (sqlite3_close frees it).
    auto store = std::make_unique<MyGamesStore>(Key{}, db);
    if (code != SQLITE_OK) {
        // The message comes from the code, not from the handle, since the handle can be null when
        // the open failed for lack of memory.
        error = "cannot open " + path + ": " + sqlite3_errstr(code);
        return nullptr;
    }
    // Waits up to 2000 ms for a lock held by another connection before giving up with a busy
    // error.
    sqlite3_busy_timeout(db, 2000);
    sqlite3_extended_result_codes(db, 1);
    // The reason is already built as a string when this runs, so the ROLLBACK cannot replace
    // SQLite's error text in it. If BEGIN itself failed, the ROLLBACK fails too and its result is
    // ignored. Returning then destroys the store and closes the handle.
    const auto refuse = [&](const std::string& why) {
        error = path + ": " + why;
        exec(db, "ROLLBACK");
        return nullptr;
    };
    // Opening may succeed without reading the file, so a file that is no database shows up here.
    // IMMEDIATE takes the write lock before the version is read, so no other connection can change
    // the schema between the check and the writes below.
    if (!exec(db, "BEGIN IMMEDIATE")) {
        return refuse(std::string("cannot be read as a database: ") + sqlite3_errmsg(db));
    }
    // -1 marks a version that could not be read. A new database reports 0, which passes both
    // checks below and goes on to table creation.
    int version = -1;
    {
        // The enclosing block finalizes this query before COMMIT or ROLLBACK runs.
        Statement query(db, "PRAGMA user_version");
        if (query.ok() && query.step() == SQLITE_ROW) {
            version = static_cast<int>(query.integer(0));
        }
    }
    if (version < 0) {
        return refuse(std::string("cannot be read as a database: ") + sqlite3_errmsg(db));
    }
    if (version > SCHEMA_VERSION) {
        return refuse("was written by a newer version of the game (schema " +
                      std::to_string(version) + ")");
    }
    if (!exec(db, CREATE_TABLE) ||
        !exec(db, "CREATE INDEX IF NOT EXISTS games_newest ON games (played_at, id)") ||
        !exec(db, ("PRAGMA user_version = " + std::to_string(SCHEMA_VERSION)).c_str()) ||
        !exec(db, "COMMIT")) {
        return refuse(std::string("cannot create the games table: ") + sqlite3_errmsg(db));
    }
    return store;
}

std::unique_ptr<MyGamesStore> MyGamesStore::openInDataFolder(std::string& error) {
    return open(rl::FileUtils::getInstance()->getWritablePath() + FILE_NAME, error);
}

// Must run before any other call on db_, because sqlite3_errmsg describes the latest one. It
// returns false so that a bool method can return its result directly.
bool MyGamesStore::fail(const char* what) {
    error_ = std::string(what) + ": " + sqlite3_errmsg(db_);
    XQLOG("my games: %s", error_.c_str());
    return false;
}

std::optional<std::int64_t> MyGamesStore::add(const StoredGame& game) {
    // Levels 0-5 search to a depth, 6-8 for a time a move.
    if (!isKnownMode(game.mode) || game.level < 0 || game.level > 8 || game.playedAt.empty()) {
        error_ = "a game with an unknown mode, a level outside 0-8 or no date";
        return std::nullopt;
    }
    // One statement is one transaction: the row is all there or not at all.
    Statement insert(db_, "INSERT INTO games (played_at, mode, engine, level, side, result, record)"
                          " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    if (!insert.ok()) {
        fail("cannot keep the game");
        return std::nullopt;
    }
    insert.bind(1, game.playedAt);
    insert.bind(2, static_cast<std::int64_t>(game.mode));
    insert.bind(3, game.engine);
    insert.bind(4, static_cast<std::int64_t>(game.level));
    insert.bind(5, std::string(sideName(game.side)));
    insert.bind(6, std::string(outcomeName(game.result)));
    insert.bind(7, game.record);
    // An INSERT gives no rows, so SQLITE_DONE is the only success.
    if (insert.step() != SQLITE_DONE) {
        fail("cannot keep the game");
        return std::nullopt;
    }
    // The id column is the table's rowid, so this is the new game's id. The id field of the game
    // passed in is not used.
    return sqlite3_last_insert_rowid(db_);
}

std::vector<StoredGame> MyGamesStore::list() {
    std::vector<StoredGame> games;
    // Dates in the form of timestampNow() sort as text in time order. Two games of the same second
    // fall back to the id: 5 is listed before 4.
    Statement query(db_, std::string("SELECT ") + COLUMNS +
                             " FROM games ORDER BY played_at DESC, id DESC");
    if (!query.ok()) {
        fail("cannot list the games");
        return games;
    }
    int step;
    while ((step = query.step()) == SQLITE_ROW) {
        if (std::optional<StoredGame> game = gameOfRow(query)) {
            games.push_back(std::move(*game));
        }
    }
    // After an error midway, the rows read so far are still returned, and lastError() holds the
    // reason.
    if (step != SQLITE_DONE) {
        fail("cannot list the games");
    }
    return games;
}

std::optional<StoredGame> MyGamesStore::get(std::int64_t id) {
    Statement query(db_, std::string("SELECT ") + COLUMNS + " FROM games WHERE id = ?1");
    if (!query.ok()) {
        fail("cannot read the game");
        return std::nullopt;
    }
    query.bind(1, id);
    const int step = query.step();
    if (step == SQLITE_ROW) {
        // A row with unknown values gives nullopt here just as a missing id does below; neither
        // sets lastError().
        return gameOfRow(query);
    }
    if (step != SQLITE_DONE) {
        fail("cannot read the game");
    }
    return std::nullopt;
}

bool MyGamesStore::remove(std::int64_t id) {
    Statement erase(db_, "DELETE FROM games WHERE id = ?1");
    if (!erase.ok()) {
        return fail("cannot delete the game");
    }
    erase.bind(1, id);
    if (erase.step() != SQLITE_DONE) {
        return fail("cannot delete the game");
    }
    // The id is unique, so the count is 1 for a deleted game and 0 for an id without a row, which
    // leaves lastError() untouched.
    return sqlite3_changes(db_) == 1;
}

std::vector<EngineLevelStatistics> MyGamesStore::statistics() {
    std::vector<EngineLevelStatistics> rows;
    // A comparison gives 1 or 0 in SQLite, so each SUM counts matches: three wins and one loss
    // give 3, 0, 1, 0. Games without an engine name are left out.
    Statement query(db_,
                    "SELECT engine, level,"
                    " SUM(result = 'win'), SUM(result = 'draw'), SUM(result = 'loss'),"
                    " SUM(result = 'abandoned')"
                    " FROM games WHERE engine <> '' GROUP BY engine, level"
                    " ORDER BY engine, level");
    if (!query.ok()) {
        fail("cannot count the games");
        return rows;
    }
    int step;
    while ((step = query.step()) == SQLITE_ROW) {
        rows.push_back(EngineLevelStatistics{query.text(0), static_cast<int>(query.integer(1)),
                                             static_cast<int>(query.integer(2)),
                                             static_cast<int>(query.integer(3)),
                                             static_cast<int>(query.integer(4)),
                                             static_cast<int>(query.integer(5))});
    }
    if (step != SQLITE_DONE) {
        fail("cannot count the games");
    }
    return rows;
}

std::string MyGamesStore::timestampNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The text takes 20 characters and a terminator, so 32 bytes are enough for a four-digit year.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}
