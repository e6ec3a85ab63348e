/*
 * Checks how long the main loop may sleep after a frame, from whether the frame drew, whether
 * something updates every frame, when the next timer is due and how many images are loading.
 */
#include "app/IdleWait.h"

#include <gtest/gtest.h>

#include <limits>

namespace rl::app {
namespace {

// Infinity stands for no timer at all, so it loses every comparison with a real waiting time.
constexpr double kNone = std::numeric_limits<double>::infinity();

TEST(IdleWaitTest, SleepsOnlyWhenTheFrameDrewNothingNew) {
    struct Case {
        const char* what;
        FrameActivity activity;
        double wait;
    };
    // Drawing or loading forces a wait of 0. Otherwise the nearest limit wins: a timer 30 s away
    // is cut to the longest rest, and one due in 0.05 s comes before the poll of a per-frame
    // clock.
    const Case cases[] = {
        {"something moved", {true, true, kNone, 0}, 0},
        {"drew, nothing scheduled", {true, false, kNone, 0}, 0},
        {"an image is loading", {false, false, kNone, 1}, 0},
        {"at rest, nothing scheduled", {false, false, kNone, 0}, kLongestRestSeconds},
        {"a timer is due in 0.3 s", {false, false, 0.3, 0}, 0.3},
        {"a timer is due now", {false, false, 0, 0}, 0},
        {"a timer far away", {false, false, 30, 0}, kLongestRestSeconds},
        {"a clock updated every frame", {false, true, kNone, 0}, kRestPollSeconds},
        {"a clock and a timer due sooner", {false, true, 0.05, 0}, 0.05},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(idleWait(c.activity), c.wait) << c.what;
    }
}

} // namespace
} // namespace rl::app
