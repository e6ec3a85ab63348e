/*
 * Runs MyGamesStore against database files in a temporary folder: order, statistics, refused
 * games, unusable files and a writer killed mid-work. Tests build a StoredGame, add it, and copy
 * the returned id into their own copy so that whole structs can be compared with what the store
 * reads back. The kill test forks a writer that reports each kept game over a pipe, then checks
 * the file from the parent.
 */
#include "TempDir.h"
#include "data/MyGamesStore.h"
#include "engine/FileUtils.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// The My-games database on real SQLite files.
namespace {

// The date goes into the record's event tag too, so games with different dates also differ in
// their records. The id is left alone here; callers set it from what add returns.
StoredGame game(const char* date, GAME_MODE mode, const char* engine, int level,
                GameOutcome result, PlayerSide side = PlayerSide::Red) {
    StoredGame g;
    g.playedAt = date;
    g.mode = mode;
    g.engine = engine;
    g.level = level;
    g.side = side;
    g.result = result;
    g.record = std::string("[Event \"") + date + "\"]\n1. C2.5 H8+7 *\n";
    return g;
}

// A failed open is recorded with its error but still returns null, so callers assert on the
// pointer before they use it.
std::unique_ptr<MyGamesStore> openStore(const std::string& path) {
    std::string error;
    std::unique_ptr<MyGamesStore> store = MyGamesStore::open(path, error);
    EXPECT_TRUE(store) << error;
    return store;
}

// Asks SQLite directly, without the store's code. Without the CREATE flag a missing file stays
// "cannot open" instead of becoming a new, empty and therefore whole database. Write access lets
// SQLite roll back a journal that a killed writer left behind. A whole database answers with the
// single row "ok".
std::string integrityOf(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied before finalize frees it.
            result = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return result;
}

} // namespace

TEST(MyGamesStore, IsCreatedOnFirstUseAndKeepsGamesNewestFirst) {
    rl::test::TempDir dir;
    const std::string path = dir.file(MyGamesStore::FILE_NAME);
    ASSERT_FALSE(std::filesystem::exists(path));
    // Added out of date order, with two games in the same second, so neither insertion order nor
    // the date alone gives the expected list.
    std::vector<StoredGame> added = {
        game("2026-12-20T10:00:00Z", MODE_SINGLE_PLAYER, "XQWLight", 2, GameOutcome::Win),
        game("2026-12-24T09:30:00Z", MODE_TWO_PLAYER, "", 0, GameOutcome::Draw),
        game("2026-12-22T18:00:00Z", MODE_SINGLE_PLAYER, "HaQiKiD", 5, GameOutcome::Loss,
             PlayerSide::Black),
        game("2026-12-24T09:30:00Z", MODE_FORGO, "XQWLight", 1, GameOutcome::Abandoned),
    };
    {
        // This scope closes the store, so the checks below read what reached the file and not
        // something held in memory.
        std::unique_ptr<MyGamesStore> store = openStore(path);
        ASSERT_TRUE(store);
        for (StoredGame& g : added) {
            const std::optional<std::int64_t> id = store->add(g);
            ASSERT_TRUE(id) << store->lastError();
            g.id = *id;
        }
    }
    EXPECT_TRUE(std::filesystem::exists(path));
    std::unique_ptr<MyGamesStore> store = openStore(path);
    ASSERT_TRUE(store);
    // Newest first; of two ending in the same second, the one kept later first.
    const std::vector<StoredGame> expected = {added[3], added[1], added[2], added[0]};
    EXPECT_EQ(store->list(), expected);
    EXPECT_EQ(store->get(added[2].id), added[2]);
    EXPECT_FALSE(store->get(added[3].id + 100));

    EXPECT_TRUE(store->remove(added[1].id));
    // Removing the same id again finds no row and reports false.
    EXPECT_FALSE(store->remove(added[1].id));
    EXPECT_FALSE(store->get(added[1].id));
    EXPECT_EQ(store->list(), (std::vector<StoredGame>{added[3], added[2], added[0]}));
}

TEST(MyGamesStore, CountsWinsDrawsAndLossesPerEngineAndLevel) {
    rl::test::TempDir dir;
    std::unique_ptr<MyGamesStore> store = openStore(dir.file(MyGamesStore::FILE_NAME));
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->statistics().empty());
    const struct {
        const char* engine;
        int level;
        GameOutcome result;
        GAME_MODE mode;
    } games[] = {
        {"XQWLight", 0, GameOutcome::Win, MODE_SINGLE_PLAYER},
        {"XQWLight", 0, GameOutcome::Win, MODE_SINGLE_PLAYER},
        {"XQWLight", 0, GameOutcome::Loss, MODE_SINGLE_PLAYER},
        {"XQWLight", 3, GameOutcome::Draw, MODE_SINGLE_PLAYER},
        {"XQWLight", 3, GameOutcome::Abandoned, MODE_FORGO},
        {"HaQiKiD", 5, GameOutcome::Loss, MODE_SINGLE_PLAYER},
        {"HaQiKiD", 5, GameOutcome::Loss, MODE_SINGLE_PLAYER},
        {"", 0, GameOutcome::Win, MODE_TWO_PLAYER}, // no computer: not counted
    };
    for (const auto& g : games) {
        ASSERT_TRUE(store->add(game("2026-12-25T12:00:00Z", g.mode, g.engine, g.level, g.result)));
    }
    // The numbers after the level are wins, draws, losses and abandoned games. XQWLight at level 0
    // has two wins and one loss, hence 2, 0, 1, 0; at level 3 the draw and the abandoned
    // MODE_FORGO game share one row, 0, 1, 0, 1. Rows come sorted by engine, then level.
    const std::vector<EngineLevelStatistics> expected = {
        {"HaQiKiD", 5, 0, 0, 2, 0},
        {"XQWLight", 0, 2, 0, 1, 0},
        {"XQWLight", 3, 0, 1, 0, 1},
    };
    EXPECT_EQ(store->statistics(), expected);
}

TEST(MyGamesStore, RefusesGamesOutOfRangeAndWritesNothingForThem) {
    rl::test::TempDir dir;
    std::unique_ptr<MyGamesStore> store = openStore(dir.file(MyGamesStore::FILE_NAME));
    ASSERT_TRUE(store);
    StoredGame unknownMode = game("2026-12-25T12:00:00Z", MODE_SINGLE_PLAYER, "XQWLight", 0,
                                  GameOutcome::Win);
    // The rest of this game is valid, so the mode number alone has to cause the refusal.
    unknownMode.mode = static_cast<GAME_MODE>(2);
    // Each case breaks one rule: an unknown mode, a level above 8, a level below 0, an empty date.
    const StoredGame cases[] = {
        unknownMode,
        game("2026-12-25T12:00:00Z", MODE_SINGLE_PLAYER, "XQWLight", 9, GameOutcome::Win),
        game("2026-12-25T12:00:00Z", MODE_SINGLE_PLAYER, "XQWLight", -1, GameOutcome::Win),
        game("", MODE_SINGLE_PLAYER, "XQWLight", 0, GameOutcome::Win),
    };
    for (const StoredGame& g : cases) {
        EXPECT_FALSE(store->add(g));
        EXPECT_FALSE(store->lastError().empty());
    }
    EXPECT_TRUE(store->list().empty());
}

// The timed levels (1, 5 and 30 seconds a move) are levels 6-8: their games are kept and
// counted like the others.
TEST(MyGamesStore, KeepsGamesAtTheTimedLevels) {
    rl::test::TempDir dir;
    std::unique_ptr<MyGamesStore> store = openStore(dir.file(MyGamesStore::FILE_NAME));
    ASSERT_TRUE(store);
    for (int level = 6; level <= 8; ++level) {
        ASSERT_TRUE(store->add(game("2026-12-25T12:00:00Z", MODE_SINGLE_PLAYER, "HaQiKiD", level,
                                    GameOutcome::Loss)))
            << store->lastError();
    }
    EXPECT_EQ(store->list().size(), 3u);
}

TEST(MyGamesStore, KeepsTextThatLooksLikeSqlAsText) {
    rl::test::TempDir dir;
    std::unique_ptr<MyGamesStore> store = openStore(dir.file(MyGamesStore::FILE_NAME));
    ASSERT_TRUE(store);
    // Pasted into a statement, these strings would close the literal and run the DROP or DELETE.
    // Reading back an equal game shows they were stored as values.
    StoredGame g = game("2026-12-25T12:00:00Z'); DROP TABLE games; --", MODE_SINGLE_PLAYER,
                        "X'); DELETE FROM games; --", 1, GameOutcome::Draw);
    // The NUL in the middle checks that the record is bound and read by its length; handled as a C
    // string it would lose "tail".
    g.record = std::string("[Event \"a \\\"quoted\\\" 'game'\"]\n1. 炮二平五 *\n") + '\0' + "tail";
    const std::optional<std::int64_t> id = store->add(g);
    ASSERT_TRUE(id) << store->lastError();
    g.id = *id;
    EXPECT_EQ(store->get(g.id), g);
    EXPECT_EQ(store->list().size(), 1u);
}

TEST(MyGamesStore, LeavesAFileItCannotUseAsItWas) {
    rl::test::TempDir dir;
    const std::string notADatabase = dir.write("garbage.db", std::string(4096, 'x'));
    std::string error;
    EXPECT_FALSE(MyGamesStore::open(notADatabase, error));
    EXPECT_NE(error.find("cannot be read as a database"), std::string::npos) << error;
    std::ifstream in(notADatabase, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(4096, 'x'));

    // A database a newer version wrote.
    const std::string newer = dir.file("newer.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(newer.c_str(), &db), SQLITE_OK);
    // Setting user_version writes the file header, so this is a real database that differs only in
    // its version number.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    error.clear();
    EXPECT_FALSE(MyGamesStore::open(newer, error));
    EXPECT_NE(error.find("newer version"), std::string::npos) << error;

    error.clear();
    // SQLite can create a missing file but not the folders above it, so this open has to fail.
    EXPECT_FALSE(MyGamesStore::open(dir.file("no/such/folder/games.db"), error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(MyGamesStore, LivesInTheWritableFolder) {
    rl::test::TempDir dir;
    rl::FileUtils* files = rl::FileUtils::getInstance();
    // FileUtils is shared by the whole process. The earlier path is put back so that later tests
    // are not left with a folder that is deleted when this test ends.
    const std::string before = files->getWritablePath();
    files->setWritablePath(dir.path() + "/");
    std::string error;
    EXPECT_TRUE(MyGamesStore::openInDataFolder(error)) << error;
    files->setWritablePath(before);
    EXPECT_TRUE(std::filesystem::exists(dir.file(MyGamesStore::FILE_NAME)));
}

// A child process keeps and deletes games in a loop and is killed at an arbitrary moment,
// again and again: every time the database is whole, every game in it is complete, and
// every game the child had kept (its add returned) is there unless the child deleted it.
TEST(MyGamesStore, SurvivesAKillAtAnyMoment) {
    rl::test::TempDir dir;
    const std::string path = dir.file(MyGamesStore::FILE_NAME);
    // The record of game n: its number, then filler that depends on it.
    const auto recordOf = [](long n) {
        return "#" + std::to_string(n) + ":" +
               std::string(2000 + static_cast<std::size_t>(n % 3000),
                           static_cast<char>('a' + n % 26));
    };
    // The fixed seed repeats the same game counts on each run; the exact moment of the kill still
    // varies.
    std::mt19937 random(7);
    // The ids found in the database after the previous round; the writers of later rounds must not
    // lose them.
    std::set<std::int64_t> earlier;
    long next = 0;
    for (int round = 0; round < 12; ++round) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        // The parent holds no open store here, since each round's store ends with its loop body. A
        // SQLite connection must not be carried across a fork.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(progress[0]);
            std::string error;
            std::unique_ptr<MyGamesStore> store = MyGamesStore::open(path, error);
            if (!store) {
                // _exit leaves without running the exit handlers or flushing the buffers the child
                // inherited from the test program.
                _exit(3);
            }
            std::int64_t previous = 0;
            for (long n = next;; ++n) {
                StoredGame g = game("2026-12-25T12:00:00Z", MODE_SINGLE_PLAYER, "XQWLight",
                                    static_cast<int>(n % 6), GameOutcome::Win);
                g.record = recordOf(n);
                const std::optional<std::int64_t> id = store->add(g);
                // Every fifth game deletes the one this child kept just before it.
                if (id && n % 5 == 0 && previous != 0) {
                    // With numbers starting at 0, game 5 deletes game 4. The first game of a round
                    // deletes nothing because previous is still 0, so a child touches only its own
                    // games.
                    store->remove(previous);
                }
                previous = id.value_or(0);
                const char written = id ? 1 : 0;
                // The byte goes out only after add, and the removal if there was one, has
                // returned. Each byte the parent reads therefore stands for a finished game.
                if (write(progress[1], &written, 1) != 1) {
                    _exit(4);
                }
            }
        }
        // With the parent's write end closed, read returns 0 if the child dies early instead of
        // waiting forever.
        close(progress[1]);
        // Let the child keep a varying number of games, then kill it while it writes.
        const int games = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < games; ++i) {
            char written = 0;
            ASSERT_EQ(read(progress[0], &written, 1), 1) << "the writer ended early";
            EXPECT_EQ(written, 1);
        }
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the killed process is really gone, and its file locks with it, before the
        // database is opened again.
        waitpid(child, &status, 0);
        close(progress[0]);
        // Keeps the rounds' numbers apart. The step is a multiple of 5, so each round starts on a
        // deleting number, which the count at the end of the loop relies on.
        next += 100000;

        ASSERT_EQ(integrityOf(path), "ok") << "round " << round;
        std::unique_ptr<MyGamesStore> store = openStore(path);
        ASSERT_TRUE(store);
        std::set<std::int64_t> ids;
        for (const StoredGame& g : store->list()) {
            // Skips the '#'; stol stops at the ':'.
            const long n = std::stol(g.record.substr(1));
            EXPECT_EQ(g.record, recordOf(n)) << "round " << round;
            EXPECT_EQ(g.level, n % 6);
            ids.insert(g.id);
        }
        for (std::int64_t id : earlier) {
            EXPECT_TRUE(ids.count(id)) << "game " << id << " of an earlier round went missing";
        }
        const std::size_t added = ids.size() - earlier.size();
        // At most one game in five, rounded up, is deleted: for 6 reported games, at least 6 - 2 =
        // 4 must remain. Games written after the last byte read cannot lower this, as each
        // deletion follows an add of its own.
        EXPECT_GE(added, static_cast<std::size_t>(games - (games + 4) / 5)) << "round " << round;
        earlier = ids;
    }
}
