/*
 * Chooses the sleep before the next frame: 0 after drawing or while images load, otherwise the
 * timer's delay, clamped.
 */
#include "app/IdleWait.h"

#include <algorithm>

namespace rl::app {

double idleWait(const FrameActivity& activity) {
    if (activity.drew || activity.pendingLoads > 0) {
        return 0;
    }
    const double longest = activity.perFrameWork ? kRestPollSeconds : kLongestRestSeconds;
    return std::clamp(activity.nextTimer, 0.0, longest);
}

} // namespace rl::app
