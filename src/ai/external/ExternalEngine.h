#pragma once

#include "ai/external/EngineSearch.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace external {

class UciSession;

// A player's UCI engine run on a worker thread of its own. The caller's thread never
// waits on the engine: search() hands the request over and returns a future, which the
// caller may poll (wait_for(0)) each frame or wait on.
//
// The worker starts the engine at once, so that the first search finds it ready. When the
// engine dies or hangs, the search's report says so and the worker starts it again
// (report.restarted); when it answers an illegal move or nonsense, the report says so and
// carries no move, and the caller plays on with a built-in engine.
//
// Threads meet at one point: the pending job and the engine's name, under mutex_. The
// worker alone touches the session; stop_ is an atomic the worker polls while it reads.
class ExternalEngine {
public:
    using InfoCallback = std::function<void(const SearchReport&)>;

    explicit ExternalEngine(EngineSettings settings);
    ~ExternalEngine(); // stops any search, ends the engine and joins the worker
    ExternalEngine(const ExternalEngine&) = delete;
    ExternalEngine& operator=(const ExternalEngine&) = delete;

    // Searches on the worker. A search still running is stopped (its report has status
    // Stopped and the move found so far), and one still waiting is dropped (status
    // Cancelled). onInfo, if given, is called on the worker thread as the engine reports
    // progress.
    std::future<SearchReport> search(SearchRequest request, InfoCallback onInfo = {});
    // Ends the search in progress early; its report keeps the move found so far.
    void stop();

    // The engine's name once it has started; its program path until then.
    std::string name() const;
    // Whether the last start succeeded; nullopt until the first start has been tried.
    std::optional<bool> started() const;

private:
    struct Job {
        SearchRequest request;
        InfoCallback onInfo;
        std::promise<SearchReport> done;
    };

    void run();
    // Starts (or restarts) the engine; false and a message when it cannot be started, or
    // when the last start failed less than settings_.retryAfter ago (then with its message).
    bool startEngine(std::string& error);

    const EngineSettings settings_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::unique_ptr<Job> pending_;
    bool quit_ = false;
    bool busy_ = false;
    std::string name_;
    std::optional<bool> started_;

    std::atomic<bool> stop_{false};
    std::atomic<bool> quitting_{false}; // ends the session's waits on the way out
    std::unique_ptr<UciSession> session_; // the worker's alone, and so are the next two
    std::chrono::steady_clock::time_point retryAt_{};
    std::string lastStartError_;
    std::thread worker_; // last: starts once everything above exists
};

} // namespace external
