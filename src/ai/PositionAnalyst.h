#pragma once

#include "ai/AIRobot.h"
#include "ai/SearchRequest.h"

#include <memory>
#include <mutex>
#include <optional>

// Searches positions beside a game, for hints and the analysis: a robot of its own over an
// engine instance of its own (XQWLight unless the caller gives another), so the game's robot and its engine are never disturbed and
// never waited for. Every call is on the main thread and returns at once.
//
// Threads: the robot's worker puts each report into a mailbox (its own lock); the main
// thread takes it out, typically once a frame. A newer request supersedes an older one,
// whose report is never taken, even when it arrived just before the new request.
class PositionAnalyst {
public:
    PositionAnalyst();
    // Over an engine of the caller's (a player's UCI engine, say) in place of XQWLight.
    explicit PositionAnalyst(std::unique_ptr<AIEngine> engine);
    ~PositionAnalyst();
    PositionAnalyst(const PositionAnalyst&) = delete;
    PositionAnalyst& operator=(const PositionAnalyst&) = delete;

    // Starts a search of the request's position; the one before is dropped. With
    // `eachIteration`, what the search has found so far is reported after every iteration
    // it finishes, and the search's end reports once more.
    void request(SearchRequest request, bool eachIteration = false);
    // Drops the request in progress; nothing more is reported for it.
    void cancel();
    // The latest request's newest report, once, when one has arrived (a report not taken
    // before a newer one of the same search arrives is replaced by it).
    std::optional<SearchReport> takeReport();
    // True from a request until its final report is taken or it is cancelled.
    bool isSearching() const { return searching; }

private:
    struct Mailbox {
        std::mutex mutex;
        unsigned ticket = 0;                // guarded by mutex
        std::optional<SearchReport> report; // guarded by mutex
        bool finished = false;              // guarded by mutex: report is the search's last
    };

    std::shared_ptr<Mailbox> mailbox;
    std::unique_ptr<AIRobot> robot;
    unsigned ticket = 0;
    bool searching = false;
};
