/*
 * Runs a UCI session on a thread of its own and feeds it through a slot that holds one job.
 * search() fills the slot and raises stop_ when a search is running; run() takes the job, works
 * without the lock and fulfils the job's promise. A job pushed out of the slot gets a Cancelled
 * report, so its future does not hang. The slot and the busy and quit flags are changed under
 * mutex_.
 */
#include "ai/external/ExternalEngine.h"

#include "ai/external/UciSession.h"
#include "log/Log.h"

namespace external {

namespace {

SearchReport cancelled() {
    SearchReport report;
    report.status = SearchStatus::Cancelled;
    report.problem = "replaced or closed before it started";
    return report;
}

} // namespace

ExternalEngine::ExternalEngine(EngineSettings settings)
    : settings_(std::move(settings)),
      name_(settings_.command.empty() ? "" : settings_.command[0]),
      session_(std::make_unique<UciSession>(settings_, quitting_)),
      worker_([this] { run(); }) {}

ExternalEngine::~ExternalEngine() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        // The worker leaves on quit_ without taking the waiting job, so its promise is answered
        // here; otherwise the caller's future would end in a broken promise.
        if (pending_) {
            pending_->done.set_value(cancelled());
            pending_.reset();
        }
    }
    // stop_ ends a running search, and quitting_ also ends the waits that do not look at stop_,
    // such as those of a start. Without it the join could last as long as the start timeout.
    stop_ = true;
    quitting_ = true;
    wake_.notify_all();
    worker_.join();
}

std::future<SearchReport> ExternalEngine::search(SearchRequest request, InfoCallback onInfo) {
    auto job = std::make_unique<Job>();
    job->request = std::move(request);
    job->onInfo = std::move(onInfo);
    std::future<SearchReport> result = job->done.get_future();
    {
        std::lock_guard lock(mutex_);
        if (pending_) {
            pending_->done.set_value(cancelled());
        }
        pending_ = std::move(job);
        // Raised only for a search already taken. The worker clears stop_ under this same lock
        // when it takes the next job, so a stop meant for the old search cannot cut the new one
        // short.
        if (busy_) {
            stop_ = true;
        }
    }
    wake_.notify_all();
    return result;
}

void ExternalEngine::stop() {
    std::lock_guard lock(mutex_);
    if (busy_) {
        stop_ = true;
    }
}

std::string ExternalEngine::name() const {
    std::lock_guard lock(mutex_);
    return name_;
}

std::optional<bool> ExternalEngine::started() const {
    std::lock_guard lock(mutex_);
    return started_;
}

bool ExternalEngine::startEngine(std::string& error) {
    const auto now = std::chrono::steady_clock::now();
    // The pause counts from before the failed attempt. With the default times, a start that hung
    // for 5 s leaves 25 s in which this fails at once with the old message.
    if (now < retryAt_) {
        error = lastStartError_;
        return false;
    }
    const bool ok = session_->open(error);
    if (!ok) {
        retryAt_ = now + settings_.retryAfter;
        lastStartError_ = error;
    }
    // Locked only after open() returns, because that can take seconds and search(), stop() and
    // name() would block meanwhile.
    std::lock_guard lock(mutex_);
    started_ = ok;
    if (ok) {
        name_ = session_->engineName();
    }
    return ok;
}

void ExternalEngine::run() {
    std::string startError;
    startEngine(startError);
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return quit_ || pending_; });
            if (quit_) {
                break;
            }
            // Taking the job, marking the worker busy and clearing stop_ happen under one lock, so
            // search() and stop() see either the old state or the new one.
            job = std::move(pending_);
            busy_ = true;
            stop_ = false;
        }
        SearchReport report;
        bool restarted = false;
        if (!session_->isOpen()) {
            // Not running: it never started, or died after the last report.
            restarted = startEngine(startError);
        }
        if (!session_->isOpen()) {
            report.status = SearchStatus::StartFailed;
            report.problem = startError;
        } else {
            report = session_->search(job->request, stop_, job->onInfo);
            const bool died =
                report.status == SearchStatus::Hung || report.status == SearchStatus::Crashed;
            // On the way out the engine is not started again, as the loop ends next.
            if (died && !quitting_) {
                // The game goes on: have the engine back for the next search.
                std::string error;
                report.restarted = startEngine(error);
                report.problem += report.restarted ? "; it was restarted"
                                                   : "; it could not be restarted: " + error;
                startError = error;
                XQLOG("external engine: %s", report.problem.c_str());
            }
        }
        report.restarted = report.restarted || restarted;
        {
            // Cleared before the report goes out, so a search() made on receiving it does not
            // raise stop_ for the job just done.
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        job->done.set_value(std::move(report));
    }
    session_->close();
}

} // namespace external
