/*
 * Pins down the saved window geometry from text to screen. Its text form must survive a round
 * trip, and malformed text must be refused rather than half read. The value must then outlive the
 * UserDefault singleton, which the store test destroys so that the next load cannot be answered
 * from memory. Last, a stored rectangle is fitted to the displays present now while its window
 * states stay as they were.
 */
#include "app/WindowPlacement.h"

#include "TempDir.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"

#include <gtest/gtest.h>

namespace rl::app {
namespace {

using namespace window_placement;

TEST(WindowPlacementTest, ReadsBackWhatItWroteAndRefusesAnythingElse) {
    const WindowGeometry g{{-300, 40, 800, 1200}, true, false};
    EXPECT_EQ(parse(toString(g)), g);
    // Covers too few numbers, a zero or negative size, a flag other than 0 or 1, a seventh value,
    // letters, and junk after the last flag.
    for (const char* bad : {"", "1 2 3", "1 2 0 100 0 0", "1 2 100 -5 0 0", "1 2 100 100 2 0",
                            "1 2 100 100 0 0 7", "a b c d e f", "1 2 100 100 0 1x"}) {
        EXPECT_FALSE(parse(bad).has_value()) << bad;
    }
}

TEST(WindowPlacementTest, KeepsTheGeometryInTheStoreAcrossStarts) {
    test::TempDir data("riverline-window");
    FileUtils::getInstance()->setWritablePath(data.path());
    UserDefault::destroyInstance();
    EXPECT_FALSE(load(*UserDefault::getInstance()).has_value());
    const WindowGeometry g{{10, 20, 600, 1000}, false, true};
    ASSERT_TRUE(save(*UserDefault::getInstance(), g));
    UserDefault::destroyInstance();
    EXPECT_EQ(load(*UserDefault::getInstance()), g);
    UserDefault::getInstance()->setStringForKey(kStoreKey, "garbage");
    EXPECT_FALSE(load(*UserDefault::getInstance()).has_value());
    UserDefault::destroyInstance();
}

TEST(WindowPlacementTest, PutsAStoredWindowBackOnTheDesktopAsItIsNow) {
    const std::vector<ScreenRect> two = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        ScreenRect stored;
        std::vector<ScreenRect> displays;
        ScreenRect placed;
    };
    // With its display gone, a 500x900 window is centred on the remaining one: (1920 - 500) / 2 =
    // 710 and (1050 - 900) / 2 = 75. A window still partly visible only slides in, so x 1700
    // becomes 1920 - 600 = 1320.
    const std::vector<Case> cases = {
        {"where it was", {100, 50, 600, 1000}, two, {100, 50, 600, 1000}},
        {"on the second display", {2000, 10, 500, 900}, two, {2000, 10, 500, 900}},
        {"the second display is gone", {2000, 10, 500, 900}, {two[0]}, {710, 75, 500, 900}},
        {"taller than the display", {100, 0, 600, 1400}, two, {100, 0, 600, 1050}},
        {"partly off the right edge", {1700, 100, 600, 800}, {two[0]}, {1320, 100, 600, 800}},
        {"tiny", {10, 10, 20, 30}, two, {10, 10, kMinimumWidth, kMinimumHeight}},
        {"no display known", {5000, 5000, 600, 800}, {}, {5000, 5000, 600, 800}},
    };
    for (const Case& c : cases) {
        const WindowGeometry fitted = fitToDisplays({c.stored, true, false}, c.displays);
        EXPECT_EQ(fitted.rect, c.placed) << c.what;
        EXPECT_TRUE(fitted.maximized) << c.what; // the states are kept
    }
}

} // namespace
} // namespace rl::app
