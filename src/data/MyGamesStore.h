#pragma once

#include "data/GameMode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// How a kept game ended, seen from the player (in a two-player game, from red).
enum class GameOutcome { Win, Draw, Loss, Abandoned };
// The side the player had: red moves first.
enum class PlayerSide { Red, Black };

// One game as "My games" keeps it.
struct StoredGame {
    std::int64_t id = 0;   // given by the store when the game is added
    std::string playedAt;  // when it ended, UTC, "2026-12-25T17:30:54Z"
    GAME_MODE mode = MODE_SINGLE_PLAYER;
    std::string engine;    // "XQWLight" or "HaQiKiD"; empty for two players
    int level = 0;         // the computer's level, 0-5 by depth, 6-8 by time
    PlayerSide side = PlayerSide::Red;
    GameOutcome result = GameOutcome::Abandoned;
    std::string record;    // the game as PGN text

    friend bool operator==(const StoredGame&, const StoredGame&) = default;
};

// Wins, draws, losses (and abandoned games) against one engine at one level.
struct EngineLevelStatistics {
    std::string engine;
    int level = 0;
    int wins = 0;
    int draws = 0;
    int losses = 0;
    int abandoned = 0;

    friend bool operator==(const EngineLevelStatistics&, const EngineLevelStatistics&) = default;
};

// The finished and abandoned games of the player: a SQLite database of its own in the data
// folder, created on first use, apart from the user-data document and the content database.
// Every change is one transaction, so a kill at any moment leaves the games as they were
// before the change or after it, never half a game. Values reach the statements only as
// bound parameters. One store is used from one thread at a time.
class MyGamesStore {
public:
    static constexpr const char* FILE_NAME = "mygames.db";

    // Opens the database at path, creating it (and its table) when missing. nullptr and a
    // message when it cannot be opened or created, is not a database, or was made by a
    // newer version of the game; such a file is left as it is.
    static std::unique_ptr<MyGamesStore> open(const std::string& path, std::string& error);
    // The database FILE_NAME in the writable folder.
    static std::unique_ptr<MyGamesStore> openInDataFolder(std::string& error);

    // Only open() makes a store.
    class Key {
        friend class MyGamesStore;
        Key() = default;
    };
    MyGamesStore(Key, sqlite3* db);
    ~MyGamesStore();
    MyGamesStore(const MyGamesStore&) = delete;
    MyGamesStore& operator=(const MyGamesStore&) = delete;

    // Keeps a game; its id, or nullopt (and lastError()) when it was not written or its
    // fields are out of range (unknown mode, level outside 0-5, no date).
    std::optional<std::int64_t> add(const StoredGame& game);
    // Every game, newest first (by date, then by the order they were added).
    std::vector<StoredGame> list();
    std::optional<StoredGame> get(std::int64_t id);
    // False when no game had the id or the change was not written.
    bool remove(std::int64_t id);
    // Games against the computer, by engine and level (engine names in byte order, levels up).
    std::vector<EngineLevelStatistics> statistics();

    const std::string& lastError() const { return error_; }

    // The present time in the form of StoredGame::playedAt.
    static std::string timestampNow();

private:
    bool fail(const char* what);

    sqlite3* db_;
    std::string error_;
};
