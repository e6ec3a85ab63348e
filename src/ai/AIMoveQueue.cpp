/*
 * Codes join at the back and leave from the front, by frame polling or a blocking wait, and either
 * way of taking one restarts the pacing.
 */
#include "ai/AIMoveQueue.h"

void AIMoveQueue::onMoveGeneratedByAI(int code) {
    {
        std::lock_guard lock(mutex);
        codes.push_back(code);
    }
    arrived.notify_all();
}

std::optional<int> AIMoveQueue::takeDue(float dt) {
    timer += dt;
    if (timer < pacing) {
        return std::nullopt;
    }
    std::lock_guard lock(mutex);
    if (codes.empty()) {
        // The timer keeps its value here, so a code arriving after a long search goes out on the
        // next call.
        return std::nullopt;
    }
    timer = 0.0f;
    const int code = codes.front();
    codes.pop_front();
    return code;
}

std::optional<int> AIMoveQueue::waitAndTake(std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex);
    if (!arrived.wait_for(lock, patience, [&] { return !codes.empty(); })) {
        return std::nullopt;
    }
    timer = 0.0f;
    const int code = codes.front();
    codes.pop_front();
    return code;
}

void AIMoveQueue::clear() {
    std::lock_guard lock(mutex);
    // The timer runs on untouched.
    codes.clear();
}

std::size_t AIMoveQueue::size() const {
    std::lock_guard lock(mutex);
    return codes.size();
}
