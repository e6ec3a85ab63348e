#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace rl {

class Action;
class Node;
class Ref;

// Per-frame updates, timers and running actions, all on the main thread, stepped once a
// frame by the Director in this order: updates (in the order they were scheduled), timers,
// actions. A target is any object pointer; node targets are kept alive while their
// callbacks run. Callbacks may schedule, unschedule, run or stop actions and remove nodes:
// each phase walks a snapshot, and entries removed meanwhile are skipped.
// Paused targets (nodes that are not running) keep their entries but are not stepped.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void update(float dt);

    // Node::update(dt) every frame.
    void scheduleUpdate(Node* node, bool paused);
    void unscheduleUpdate(Node* node);
    bool isScheduledUpdate(const Node* node) const;

    // A timer: every `interval` seconds (0: every frame), `once` after the first call. A
    // frame longer than the interval fires it once per interval passed; the callback gets
    // the interval (for interval 0 and one-shot timers: the time since scheduling or the
    // previous call).
    // `holder`, when given, is retained while the callback runs. A key already scheduled
    // for the target is replaced.
    void schedule(std::function<void(float)> callback, const void* target, float interval,
                  bool once, const std::string& key, bool paused, Ref* holder = nullptr);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleTimersForTarget(const void* target);
    // Drops updates, timers and actions of the target.
    void unscheduleAllForTarget(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Actions of nodes. The node keeps a counted reference to each through here.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int getNumberOfRunningActions(const Node* target) const;

    // For a frame loop that sleeps while nothing moves: whether a per-frame update or an
    // action would run next frame, and the seconds until the first timer is due (infinity
    // when none is scheduled). Paused targets do not count.
    bool hasPerFrameWork() const;
    double timeUntilNextTimer() const;

    // Drops everything (between test runs).
    void unscheduleAll();

private:
    struct UpdateEntry;
    struct Timer;
    struct ActionEntry;
    void stepUpdates(float dt);
    void stepTimers(float dt);
    void stepActions(float dt);
    void compact();

    std::vector<UpdateEntry> updates_;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<ActionEntry> actions_;
    std::unordered_set<const void*> paused_;
    int depth_ = 0; // > 0 while stepping: removals only mark entries
};

} // namespace rl
