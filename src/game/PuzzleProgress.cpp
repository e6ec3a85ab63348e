/*
 * Clamps the stored puzzle index to the content database, steps it with wrap-around, and runs
 * queries ahead of need on detached threads. The read, step and setup functions all go through
 * currentPuzzle, so an index out of range counts as 0 there. Running fetches are counted under one
 * mutex, and waitForFetchesAhead sleeps until the count is zero.
 */
#include "game/PuzzleProgress.h"

#include "data/SQLiteHelper.h"
#include "data/UserModel.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace puzzleprogress {

namespace {
// Fetches still running, so that a test (or a process) can wait for them to end.
std::mutex fetchesMutex;
std::condition_variable fetchesEnded;
int fetchesRunning = 0;
} // namespace

int currentPuzzle(const UserModel& model, const SQLiteHelper& content) {
    const int index = model.getPuzzle();
    return index >= 0 && index < content.getCount() ? index : 0;
}

int nextPuzzle(const UserModel& model, const SQLiteHelper& content) {
    const int index = currentPuzzle(model, content);
    return index < content.getCount() - 1 ? index + 1 : 0;
}

void choosePuzzle(UserModel& model, int index) {
    model.setPuzzle(index);
}

void settleCurrentPuzzle(UserModel& model, const SQLiteHelper& content) {
    model.setPuzzle(currentPuzzle(model, content));
}

void moveToNextPuzzle(UserModel& model, const SQLiteHelper& content) {
    model.setPuzzle(nextPuzzle(model, content));
}

std::string currentSetup(const UserModel& model, SQLiteHelper& content) {
    if (content.getCount() <= 0) {
        return "";
    }
    // Indexes start at 0 but database ids at 1, so index 0 asks for id 1.
    return content.getPuzzleStr(currentPuzzle(model, content) + 1);
}

void fetchAhead(std::function<void()> fetch) {
    {
        // Counted on the caller's thread before the new one starts, so a wait begun right after
        // this call cannot miss the fetch.
        std::lock_guard lock(fetchesMutex);
        ++fetchesRunning;
    }
    std::thread([fetch = std::move(fetch)] {
        fetch();
        std::lock_guard lock(fetchesMutex);
        --fetchesRunning;
        fetchesEnded.notify_all();
    }).detach();
}

void fetchPuzzleAhead(int index) {
    fetchAhead([id = index + 1] { SQLiteHelper::getInstance()->getPuzzleStr(id); });
}

void waitForFetchesAhead() {
    std::unique_lock lock(fetchesMutex);
    fetchesEnded.wait(lock, [] { return fetchesRunning == 0; });
}

} // namespace puzzleprogress
