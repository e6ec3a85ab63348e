// The hand-over queue between the robot's worker and the main thread: pacing in frame time,
// order, and appends from another thread (this suite also runs under ThreadSanitizer).
#include "ai/AIMoveQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
constexpr float FRAME = 1.0f / 60.0f;

// At 60 frames a second 0.4 s is 24 frames, so both codes fit into the 60 frames simulated; the
// 1e-4 allows for float rounding.
TEST(AIMoveQueueTest, HandsOutCodesInOrderNoSoonerThanThePacing) {
    AIMoveQueue queue(0.4f);
    queue.onMoveGeneratedByAI(11);
    queue.onMoveGeneratedByAI(22);
    std::vector<std::pair<int, int>> handed; // frame, code
    for (int frame = 1; frame <= 60; ++frame) {
        if (auto code = queue.takeDue(FRAME)) {
            handed.emplace_back(frame, *code);
        }
    }
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0].second, 11);
    EXPECT_EQ(handed[1].second, 22);
    EXPECT_GE(handed[0].first * FRAME, 0.4f - 1e-4f);
    EXPECT_GE((handed[1].first - handed[0].first) * FRAME, 0.4f - 1e-4f);
    EXPECT_EQ(queue.size(), 0u);
}

TEST(AIMoveQueueTest, TimerRunsWhileEmptySoALateCodeComesAtOnce) {
    AIMoveQueue queue(0.25f);
    EXPECT_FALSE(queue.takeDue(1.0f));
    queue.onMoveGeneratedByAI(7);
    EXPECT_EQ(queue.takeDue(FRAME), 7);
    queue.onMoveGeneratedByAI(8);
    EXPECT_FALSE(queue.takeDue(FRAME)) << "the timer restarts at each hand-out";
    queue.setTimer(0.0f);
    queue.clear();
    // A full second exceeds the 0.25 s pacing, so getting nothing here shows that clear() dropped
    // code 8.
    EXPECT_FALSE(queue.takeDue(1.0f));
}

TEST(AIMoveQueueTest, CodesFromAWorkerThreadArriveWhole) {
    AIMoveQueue queue(0.0f);
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i) {
            queue.onMoveGeneratedByAI(i);
        }
    });
    std::vector<int> seen;
    while (seen.size() < 200) {
        if (auto code = queue.waitAndTake(5s)) {
            seen.push_back(*code);
        } else {
            // A timeout leaves the loop, so a lost code fails the size check below instead of
            // hanging the test.
            break;
        }
    }
    // Join before the assertion: ASSERT_EQ returns on failure, and destroying a joinable
    // std::thread terminates the program.
    worker.join();
    ASSERT_EQ(seen.size(), 200u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(seen[i], i);
    }
    EXPECT_FALSE(queue.waitAndTake(1ms));
}

} // namespace
