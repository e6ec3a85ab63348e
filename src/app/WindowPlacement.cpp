/*
 * Stores a window's geometry as one line of text in UserDefault, reads it back, and fits it to the
 * displays present now. load and save wrap parse and toString, which must keep the same field
 * order. fitToDisplays changes only the rectangle, not the two state flags.
 */
#include "app/WindowPlacement.h"

#include "engine/UserDefault.h"

#include <algorithm>
#include <sstream>

namespace rl::app::window_placement {

namespace {

// How much of a window must lie on a display for it to count as being there: enough to
// grab its title bar.
constexpr long kVisibleArea = 100L * 32L;

// Both sides are tested because two negative gaps would multiply to a positive area: -10 by -20
// would give 200.
long overlap(const ScreenRect& a, const ScreenRect& b) {
    const long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

} // namespace

std::string toString(const WindowGeometry& g) {
    std::ostringstream out;
    out << g.rect.x << ' ' << g.rect.y << ' ' << g.rect.w << ' ' << g.rect.h << ' '
        << int(g.maximized) << ' ' << int(g.fullscreen);
    return out.str();
}

std::optional<WindowGeometry> parse(const std::string& text) {
    std::istringstream in(text);
    WindowGeometry g;
    int maximized = 0, fullscreen = 0;
    if (!(in >> g.rect.x >> g.rect.y >> g.rect.w >> g.rect.h >> maximized >> fullscreen)) {
        return std::nullopt;
    }
    std::string rest;
    if (in >> rest) {
        return std::nullopt;
    }
    const auto flag = [](int v) { return v == 0 || v == 1; };
    if (g.rect.w <= 0 || g.rect.h <= 0 || !flag(maximized) || !flag(fullscreen)) {
        return std::nullopt;
    }
    g.maximized = maximized == 1;
    g.fullscreen = fullscreen == 1;
    return g;
}

std::optional<WindowGeometry> load(const UserDefault& store) {
    return parse(store.getStringForKey(kStoreKey));
}

bool save(UserDefault& store, const WindowGeometry& geometry) {
    const std::string text = toString(geometry);
    // An unchanged geometry counts as saved without writing to the store.
    return store.getStringForKey(kStoreKey) == text || store.setStringForKey(kStoreKey, text);
}

WindowGeometry fitToDisplays(WindowGeometry geometry, const std::vector<ScreenRect>& usable) {
    if (usable.empty()) {
        return geometry;
    }
    ScreenRect& r = geometry.rect;
    r.w = std::max(r.w, kMinimumWidth);
    r.h = std::max(r.h, kMinimumHeight);
    const auto best = std::max_element(
        usable.begin(), usable.end(),
        [&](const ScreenRect& a, const ScreenRect& b) { return overlap(r, a) < overlap(r, b); });
    const bool onDisplay = overlap(r, *best) >= kVisibleArea;
    const ScreenRect& display = onDisplay ? *best : usable.front();
    r.w = std::min(r.w, display.w);
    r.h = std::min(r.h, display.h);
    // On a 1920x1080 display at 0,0 an 800x600 window stored at x 2000 overlaps nothing and moves
    // to 560,240.
    if (!onDisplay) {
        r.x = display.x + (display.w - r.w) / 2;
        r.y = display.y + (display.h - r.h) / 2;
    }
    // The size was cut to the display first; otherwise the upper bound could fall below the lower
    // one, which std::clamp does not allow.
    r.x = std::clamp(r.x, display.x, display.x + display.w - r.w);
    r.y = std::clamp(r.y, display.y, display.y + display.h - r.h);
    return geometry;
}

} // namespace rl::app::window_placement
