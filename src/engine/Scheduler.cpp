/*
 * Runs per-node updates, timers and actions from three lists, in that order, on each update().
 * Removing an entry only marks it dead; compact() erases the dead ones once depth_ is back to 0,
 * so indexes stay valid while callbacks change the lists. New entries go to the end, past the
 * count a phase took when it began: one added by its own phase waits for the next frame, while an
 * action added by an update callback is stepped in the same frame. The lists share paused_, so
 * pausing a target holds back all its work.
 */
#include "engine/Scheduler.h"

#include "engine/Action.h"
#include "engine/Node.h"

#include <algorithm>
#include <limits>

namespace rl {

// The node is not counted here, so it has to be unscheduled before it is destroyed.
struct Scheduler::UpdateEntry {
    Node* node;
    bool dead = false;
};

// Target and key together identify a timer. The holder is a plain pointer, retained only around
// the callback, so it must stay valid while the timer is live.
struct Scheduler::Timer {
    std::function<void(float)> callback;
    const void* target;
    std::string key;
    float interval;
    bool once;
    Ref* holder;
    double elapsed = 0;
    bool dead = false;
};

// Owns a reference to the action but not to its target.
struct Scheduler::ActionEntry {
    Ptr<Action> action;
    Node* target;
    bool dead = false;
};

namespace {
// Slack in seconds, so that frame times adding up to just under an interval through rounding do
// not fire a frame late.
constexpr double kTimeEpsilon = 1e-5;
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::update(float dt) {
    ++depth_;
    stepUpdates(dt);
    stepTimers(dt);
    stepActions(dt);
    // Has to drop before compact(), which does nothing while depth_ is above 0.
    --depth_;
    compact();
}

void Scheduler::stepUpdates(float dt) {
    // Entries are reached by index because a callback that schedules may reallocate the vector.
    size_t count = updates_.size();
    for (size_t i = 0; i < count; ++i) {
        if (updates_[i].dead || paused_.contains(updates_[i].node)) {
            continue;
        }
        // The update may drop the last other reference to its own node; this one keeps the node
        // alive until the call returns.
        Ptr<Node> keep(updates_[i].node);
        keep->update(dt);
    }
}

void Scheduler::stepTimers(float dt) {
    size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy of the pointer, since a reference into timers_ would dangle if the callback
        // schedules another timer.
        std::shared_ptr<Timer> timer = timers_[i];
        if (timer->dead || paused_.contains(timer->target)) {
            continue;
        }
        Ptr<Ref> keep(timer->holder);
        timer->elapsed += dt;
        // Every-frame and one-shot timers fire at most once a frame and pass the real elapsed
        // time, not the interval.
        if (timer->interval <= 0 || timer->once) {
            if (timer->elapsed + kTimeEpsilon < timer->interval) {
                continue;
            }
            auto elapsed = static_cast<float>(timer->elapsed);
            timer->elapsed = 0;
            // Marked before the call, so isScheduled() already answers false inside the callback.
            if (timer->once) {
                timer->dead = true;
            }
            timer->callback(elapsed);
            continue;
        }
        // Catches up on long frames: with interval 0.5 and 1.25 seconds elapsed it fires twice and
        // keeps 0.25. The conditions are checked again each round because the callback may
        // unschedule or pause its own timer.
        while (!timer->dead && !paused_.contains(timer->target) &&
               timer->elapsed + kTimeEpsilon >= timer->interval) {
            // A timer fired early within the epsilon would leave a tiny negative remainder, so it
            // is raised to 0.
            timer->elapsed = std::max(0.0, timer->elapsed - timer->interval);
            timer->callback(timer->interval);
        }
    }
}

void Scheduler::stepActions(float dt) {
    size_t count = actions_.size();
    for (size_t i = 0; i < count; ++i) {
        if (actions_[i].dead || paused_.contains(actions_[i].target)) {
            continue;
        }
        Ptr<Action> action = actions_[i].action;
        Ptr<Node> target(actions_[i].target);
        action->step(dt);
        // An action removed during its own step is already dead and stopped, so it must not be
        // stopped again. Marking before stop() keeps a removal made from within stop() from
        // finding it.
        if (!actions_[i].dead && action->isDone()) {
            actions_[i].dead = true;
            action->stop();
        }
    }
}

void Scheduler::compact() {
    if (depth_ > 0) {
        return;
    }
    std::erase_if(updates_, [](const UpdateEntry& e) { return e.dead; });
    std::erase_if(timers_, [](const std::shared_ptr<Timer>& t) { return t->dead; });
    // Dropping an action may destroy its captures, which may unschedule more: take the
    // dead ones out before they are released.
    std::vector<ActionEntry> dropped;
    for (auto& entry : actions_) {
        if (entry.dead) {
            dropped.push_back(std::move(entry));
        }
    }
    std::erase_if(actions_, [](const ActionEntry& e) { return e.dead; });
    // The raised depth turns compact() calls made by destructors into no-ops; entries they mark
    // stay until the next compaction.
    ++depth_;
    dropped.clear();
    --depth_;
}

void Scheduler::scheduleUpdate(Node* node, bool paused) {
    // A node already scheduled is left as it is, and the paused argument is then ignored too.
    if (!node || isScheduledUpdate(node)) {
        return;
    }
    updates_.push_back({node});
    if (paused) {
        paused_.insert(node);
    }
}

void Scheduler::unscheduleUpdate(Node* node) {
    for (auto& entry : updates_) {
        if (entry.node == node) {
            entry.dead = true;
        }
    }
    compact();
}

bool Scheduler::isScheduledUpdate(const Node* node) const {
    return std::any_of(updates_.begin(), updates_.end(),
                       [node](const UpdateEntry& e) { return !e.dead && e.node == node; });
}

void Scheduler::schedule(std::function<void(float)> callback, const void* target, float interval,
                         bool once, const std::string& key, bool paused, Ref* holder) {
    if (!callback) {
        return;
    }
    // The old timer with this key is retired and the new one starts from zero at the end of the
    // list. An empty callback returns earlier and leaves the old one running.
    for (auto& timer : timers_) {
        if (timer->target == target && timer->key == key) {
            timer->dead = true;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->once = once;
    timer->holder = holder;
    timers_.push_back(std::move(timer));
    // Passing false does not lift a pause already set on the target.
    if (paused) {
        paused_.insert(target);
    }
    compact();
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto& timer : timers_) {
        if (timer->target == target && timer->key == key) {
            timer->dead = true;
        }
    }
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const std::shared_ptr<Timer>& t) {
        return !t->dead && t->target == target && t->key == key;
    });
}

void Scheduler::unscheduleTimersForTarget(const void* target) {
    for (auto& timer : timers_) {
        if (timer->target == target) {
            timer->dead = true;
        }
    }
    compact();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& entry : updates_) {
        if (entry.node == target) {
            entry.dead = true;
        }
    }
    for (auto& timer : timers_) {
        if (timer->target == target) {
            timer->dead = true;
        }
    }
    // Actions are collected first and stopped after the loop, because stop() may add or remove
    // actions and so disturb the iteration.
    std::vector<Ptr<Action>> stopped;
    for (auto& entry : actions_) {
        if (!entry.dead && entry.target == target) {
            entry.dead = true;
            stopped.push_back(entry.action);
        }
    }
    // The set holds bare addresses; a leftover one would pause a later object created at the same
    // address.
    paused_.erase(target);
    ++depth_;
    for (auto& action : stopped) {
        action->stop();
    }
    --depth_;
    compact();
}

void Scheduler::pauseTarget(const void* target) {
    paused_.insert(target);
}

void Scheduler::resumeTarget(const void* target) {
    paused_.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return paused_.contains(target);
}

void Scheduler::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    // Holds the action while removeAction() drops what may be its last reference.
    Ptr<Action> keep(action);
    if (action->getTarget()) {
        // Already running somewhere: an action runs on one node at a time.
        removeAction(action);
    }
    // Listed before it starts, so code run by startWithTarget() can already find or remove it.
    actions_.push_back({keep, target});
    if (paused) {
        paused_.insert(target);
    }
    action->startWithTarget(target);
}

void Scheduler::removeAction(Action* action) {
    for (auto& entry : actions_) {
        if (!entry.dead && entry.action.get() == action) {
            entry.dead = true;
            // Taken from the entry because stop() may add actions and move the vector's storage.
            Ptr<Action> keep = entry.action;
            ++depth_;
            keep->stop();
            --depth_;
            break;
        }
    }
    compact();
}

void Scheduler::removeActionByTag(int tag, const Node* target) {
    if (Action* action = getActionByTag(tag, target)) {
        removeAction(action);
    }
}

void Scheduler::removeAllActionsFromTarget(const Node* target) {
    std::vector<Ptr<Action>> stopped;
    for (auto& entry : actions_) {
        if (!entry.dead && entry.target == target) {
            entry.dead = true;
            stopped.push_back(entry.action);
        }
    }
    ++depth_;
    for (auto& action : stopped) {
        action->stop();
    }
    --depth_;
    compact();
}

// With several live actions of the same tag the one added first is returned, without a new
// reference.
Action* Scheduler::getActionByTag(int tag, const Node* target) const {
    for (const auto& entry : actions_) {
        if (!entry.dead && entry.target == target && entry.action->getTag() == tag) {
            return entry.action.get();
        }
    }
    return nullptr;
}

int Scheduler::getNumberOfRunningActions(const Node* target) const {
    return static_cast<int>(
        std::count_if(actions_.begin(), actions_.end(),
                      [target](const ActionEntry& e) { return !e.dead && e.target == target; }));
}

bool Scheduler::hasPerFrameWork() const {
    const auto live = [this](bool dead, const void* target) {
        return !dead && !paused_.contains(target);
    };
    return std::any_of(updates_.begin(), updates_.end(),
                       [&](const UpdateEntry& e) { return live(e.dead, e.node); }) ||
           std::any_of(actions_.begin(), actions_.end(),
                       [&](const ActionEntry& e) { return live(e.dead, e.target); });
}

// Interval 0.5 with 0.2 elapsed gives 0.3; an every-frame timer gives 0, as does one already
// overdue.
double Scheduler::timeUntilNextTimer() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& timer : timers_) {
        if (!timer->dead && !paused_.contains(timer->target)) {
            next = std::min(next, std::max(0.0, double(timer->interval) - timer->elapsed));
        }
    }
    return next;
}

void Scheduler::unscheduleAll() {
    for (auto& entry : updates_) {
        entry.dead = true;
    }
    for (auto& timer : timers_) {
        timer->dead = true;
    }
    std::vector<Ptr<Action>> stopped;
    for (auto& entry : actions_) {
        if (!entry.dead) {
            entry.dead = true;
            stopped.push_back(entry.action);
        }
    }
    // Pauses are forgotten as well, so targets scheduled later start unpaused unless asked
    // otherwise.
    paused_.clear();
    ++depth_;
    for (auto& action : stopped) {
        action->stop();
    }
    --depth_;
    compact();
}

} // namespace rl
