#pragma once

#include <mutex>
#include <optional>

// The hand-over of the computer's answer to a draw offer: the robot's worker thread sets it
// once its search has reported, the screen's update takes it on the main thread. Its own
// lock; shared by the two through a shared_ptr, so it outlives whichever lets go last.
class DrawOfferReply {
public:
    void set(bool accepted) {
        std::lock_guard lock(mutex);
        answer = accepted;
    }
    // The answer once, then nothing until the next set.
    std::optional<bool> take() {
        std::lock_guard lock(mutex);
        std::optional<bool> out = answer;
        answer.reset();
        return out;
    }

private:
    std::mutex mutex;
    std::optional<bool> answer;
};
