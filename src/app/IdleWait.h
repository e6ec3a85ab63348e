#pragma once

#include <limits>

namespace rl::app {

// What a window's frame loop knows after a frame, to decide whether it may sleep.
struct FrameActivity {
    bool drew = false;         // the frame drew something new
    bool perFrameWork = false; // updates or actions run every frame (a clock, a queue)
    double nextTimer = std::numeric_limits<double>::infinity(); // seconds to the next timer
    int pendingLoads = 0; // image loads in flight, completed by frames
};

// Frame updates and actions that drew nothing new are looked at this often at rest: a
// clock that shows seconds changes on time within it, and a computer's move arrives.
inline constexpr double kRestPollSeconds = 0.1;
// The longest sleep without an event or a timer due.
inline constexpr double kLongestRestSeconds = 1.0;

// Seconds to sleep on window events before the next frame; 0 keeps the frame pace (something
// moves, or a load is completing).
double idleWait(const FrameActivity& activity);

} // namespace rl::app
