#pragma once

#include "ai/AIRobotDelegate.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

// The hand-over of the computer's move codes from the robot's worker thread to the main
// thread, with the screens' pacing: a code is handed out no sooner than `pacing` seconds
// (of frame time) after the previous one.
//
// The screens install their queue as the robot's delegate. Only onMoveGeneratedByAI runs
// on the worker thread (with the robot's delivery lock held); it appends under the
// queue's own lock, held only while one code goes in or out. Every other operation
// belongs to the main thread. The pacing timer is main-thread state.
class AIMoveQueue : public AIRobotDelegate {
public:
    explicit AIMoveQueue(float pacingSeconds) : pacing(pacingSeconds) {}

    void onMoveGeneratedByAI(int code) override;
    void onResetDoneByAI() override {}
    void onAIRobotStopped() override {}

    // Once per frame: adds dt to the timer; when the timer has reached the pacing delay and
    // a code waits, resets the timer and hands out the oldest code.
    std::optional<int> takeDue(float dt);
    // Blocks until a code is queued or the patience runs out, then takes the oldest one,
    // whatever the timer says (the terminal game, tests).
    std::optional<int> waitAndTake(std::chrono::milliseconds patience);

    // Seconds since the last code was handed out (or the timer was reset).
    float getTimer() const { return timer; }
    void setTimer(float seconds) { timer = seconds; }
    float getPacing() const { return pacing; }

    // Drops every waiting code (a new game, an undo, the end of a game).
    void clear();
    std::size_t size() const;

private:
    const float pacing;
    float timer = 0.0f;
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::deque<int> codes;
};
