#pragma once

#include <functional>
#include <string>

class UserModel;
class SQLiteHelper;

// The player's place in the puzzle list, read and moved in one place for the puzzle board,
// the puzzle screen and the chooser. The stored index is input: one outside the database's
// range reads as 0.
//
// Main thread only, except fetchPuzzleAhead, which hands the query to a detached thread.
namespace puzzleprogress {

// The current puzzle, 0-based: the user model's index when it names a puzzle of the
// database, otherwise 0 (an empty database has none and also gives 0).
int currentPuzzle(const UserModel& model, const SQLiteHelper& content);
// The puzzle after the current one, wrapping from the last to the first.
int nextPuzzle(const UserModel& model, const SQLiteHelper& content);
// Makes the puzzle the current one (the chooser's pick; an index outside the database
// reads as 0 afterwards, as any stored index does).
void choosePuzzle(UserModel& model, int index);
// Makes the stored index name the current puzzle (an index outside the database becomes 0).
void settleCurrentPuzzle(UserModel& model, const SQLiteHelper& content);
// Makes the next puzzle current, wrapping from the last to the first.
void moveToNextPuzzle(UserModel& model, const SQLiteHelper& content);
// The setup moves of the current puzzle ("" when the database has none).
std::string currentSetup(const UserModel& model, SQLiteHelper& content);
// Starts a detached thread that asks the database for the setup of puzzle `index`
// (0-based), so that building its screen is answered from the database's one-entry cache.
// The index is read by the caller on the main thread; the thread touches only the
// database's serialised query.
void fetchPuzzleAhead(int index);
// Runs a fetch on a detached thread that waitForFetchesAhead waits for; the fetch may touch
// only the database's serialised queries.
void fetchAhead(std::function<void()> fetch);
// Blocks until every fetch started by fetchPuzzleAhead has ended (tests, shutdown).
void waitForFetchesAhead();

} // namespace puzzleprogress
