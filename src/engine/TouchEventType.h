#pragma once

namespace rl {

// What a widget tells its touch listener. BEGAN when a touch lands on it, MOVED while it
// moves, then ENDED when released on the widget or CANCELED when released off it (or
// cancelled by the system or taken over by a scrolling parent).
enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

} // namespace rl
