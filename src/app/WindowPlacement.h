#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rl {
class UserDefault;
}

namespace rl::app {

// A rectangle on the desktop, in screen coordinates.
struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ScreenRect&) const = default;
};

// Where the window was and how it was shown when the game last closed: its normal
// (not maximised, not full-screen) rectangle and the two states on top of it.
struct WindowGeometry {
    ScreenRect rect;
    bool maximized = false;
    bool fullscreen = false;
    bool operator==(const WindowGeometry&) const = default;
};

namespace window_placement {

// The smallest window kept: a stored size below it is raised to it.
inline constexpr int kMinimumWidth = 240;
inline constexpr int kMinimumHeight = 320;

// The store key of the geometry ("x y w h maximised fullscreen").
inline constexpr const char* kStoreKey = "WINDOW_GEOMETRY";

std::string toString(const WindowGeometry& geometry);
// Nothing for text that is not six integers with a positive size and 0/1 states.
std::optional<WindowGeometry> parse(const std::string& text);

std::optional<WindowGeometry> load(const UserDefault& store);
bool save(UserDefault& store, const WindowGeometry& geometry);

// The stored geometry put back on the desktop as it is now: on the display it overlaps most
// (centred on the first when it overlaps none by at least a title bar's worth), no larger
// than that display's usable area and wholly inside it. `usable` lists each display's
// usable area; with none the geometry stays as it is.
WindowGeometry fitToDisplays(WindowGeometry geometry, const std::vector<ScreenRect>& usable);

} // namespace window_placement
} // namespace rl::app
