/*
 * Numbers each request and lets a report into the shared mailbox only while its number is still
 * the current one, so late reports of a dropped search vanish without the main thread waiting for
 * them.
 */
#include "ai/PositionAnalyst.h"

#include "ai/xqwlight/AI_XQWLightAnalyst.h"

namespace {
// The level of a request without a depth of its own (depth 6).
constexpr int kDefaultLevel = 5;
} // namespace

PositionAnalyst::PositionAnalyst() : PositionAnalyst(std::make_unique<AI_XQWLightAnalyst>()) {}

PositionAnalyst::PositionAnalyst(std::unique_ptr<AIEngine> engine)
    : mailbox(std::make_shared<Mailbox>()),
      robot(AIRobot::initWithOwnEngine(nullptr, std::move(engine), kDefaultLevel)) {}

PositionAnalyst::~PositionAnalyst() {
    robot->runStopRobot();
}

void PositionAnalyst::request(SearchRequest request, bool eachIteration) {
    const unsigned mine = ++ticket;
    {
        // The number must be in place before the search starts, or its first report could be
        // turned away.
        std::lock_guard lock(mailbox->mutex);
        mailbox->ticket = mine;
        mailbox->report.reset();
        mailbox->finished = false;
    }
    searching = true;
    // Captures the mailbox's shared_ptr rather than `this`, so a late report still finds a live
    // mutex.
    const auto post = [box = mailbox, mine](const SearchReport& report, bool finished) {
        std::lock_guard lock(box->mutex);
        if (box->ticket == mine) {
            box->report = report;
            box->finished = finished;
        }
    };
    if (eachIteration) {
        request.onIteration = [post](const SearchReport& report) { post(report, false); };
    }
    robot->runSearchPosition(std::move(request),
                             [post](const SearchReport& report) { post(report, true); });
}

void PositionAnalyst::cancel() {
    robot->runStopSearch();
    std::lock_guard lock(mailbox->mutex);
    // A report posted before this lock is wiped by the reset; a later one carries an old number.
    mailbox->ticket = ++ticket;
    mailbox->report.reset();
    searching = false;
}

std::optional<SearchReport> PositionAnalyst::takeReport() {
    std::lock_guard lock(mailbox->mutex);
    std::optional<SearchReport> report = std::move(mailbox->report);
    // A moved-from optional stays engaged, so without the reset the next call would return an
    // emptied report.
    mailbox->report.reset();
    if (report && mailbox->finished) {
        searching = false;
    }
    return report;
}
