// The clocks kept with the saved games: what reading accepts, and how one mode's pair is
// read and replaced without touching the others.
#include "data/GameMode.h"
#include "data/SavedStrings.h"

#include <gtest/gtest.h>

namespace {

using namespace savedstrings;

TEST(ClockList, AcceptsCommaSeparatedWholeSecondsOnly) {
    struct Case {
        const char* text;
        bool accepted;
    };
    for (const Case& c : {Case{"", true}, Case{"0", true}, Case{"12,30", true},
                          Case{"1,2,3,4,5,6,7,8,9,10", true}, Case{"8640000", true},
                          Case{"1,2,3,4,5,6,7,8,9,10,11", false}, Case{"8640001", false},
                          Case{"12,", false}, Case{",12", false}, Case{"1,,2", false},
                          Case{"-1", false}, Case{"1.5", false}, Case{"1 2", false},
                          Case{"99999999999", false}, Case{"a", false}}) {
        EXPECT_EQ(isClockList(c.text), c.accepted) << '"' << c.text << '"';
    }
}

TEST(ClockList, EachModeHasItsOwnPair) {
    std::string text = withClocks("", MODE_FORGO, 61.9, 5);
    EXPECT_EQ(text, "0,0,0,0,0,0,0,0,61,5");
    text = withClocks(text, MODE_TWO_PLAYER, 3, 4);
    EXPECT_EQ(text, "0,0,3,4,0,0,0,0,61,5");
    double left = -1, right = -1;
    clocksOf(text, MODE_FORGO, left, right);
    EXPECT_EQ(left, 61);
    EXPECT_EQ(right, 5);
    clocksOf(text, MODE_SINGLE_PLAYER, left, right);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
    // A short list (or a damaged one) reads as zero for the modes it does not reach.
    clocksOf("7,8", MODE_PUZZLE, left, right);
    EXPECT_EQ(left + right, 0);
    clocksOf("7,x", MODE_SINGLE_PLAYER, left, right);
    EXPECT_EQ(left + right, 0);
    // Replacing a pair in a damaged list starts it afresh rather than keeping the damage.
    EXPECT_EQ(withClocks("7,x", MODE_SINGLE_PLAYER, 1, 2), "1,2");
}

} // namespace
