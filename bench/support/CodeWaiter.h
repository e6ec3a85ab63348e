#pragma once

#include "ai/AIRobot.h"

#include <condition_variable>
#include <mutex>

// The robot's delegate in the answer benchmarks: counts the move codes that arrive (on
// the robot's worker thread) and lets the timing thread wait for the next one.
class CodeWaiter : public AIRobotDelegate {
public:
    void onMoveGeneratedByAI(int) override {
        std::lock_guard lock(m);
        ++codes;
        changed.notify_all();
    }
    void onResetDoneByAI() override {}
    void onAIRobotStopped() override {}
    void waitFor(int n) {
        std::unique_lock lock(m);
        changed.wait(lock, [&] { return codes >= n; });
    }
    int count() {
        std::lock_guard lock(m);
        return codes;
    }

private:
    std::mutex m;
    std::condition_variable changed;
    int codes = 0;
};
