#pragma once

#include "ai/AIRobotDelegate.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

// A robot delegate that keeps the move codes the robot delivers on its worker, for a test
// on the main thread to wait for.
class RobotCodes : public AIRobotDelegate {
public:
    void onMoveGeneratedByAI(int code) override {
        std::lock_guard lock(m_);
        codes_.push_back(code);
        changed_.notify_all();
    }
    void onResetDoneByAI() override {}
    void onAIRobotStopped() override {}

    // The nth code delivered (1-based), waiting up to 30 seconds for it; nullopt when it
    // did not come.
    std::optional<int> waitCode(std::size_t n) {
        std::unique_lock lock(m_);
        if (!changed_.wait_for(lock, std::chrono::seconds(30),
                               [&] { return codes_.size() >= n; })) {
            return std::nullopt;
        }
        return codes_[n - 1];
    }

private:
    std::mutex m_;
    std::condition_variable changed_;
    std::vector<int> codes_;
};
