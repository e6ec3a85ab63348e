/*
 * Checks that lines logged through XQLOG and ENGINE_LOG reach a live Capture as formatted text,
 * also when captures are nested or several threads write at once. A Capture sees the lines logged
 * while it exists, so the tests hold it in a local variable.
 */
#include "log/Log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(Log, SilentWithoutCaptureOrVerbose) {
    EXPECT_FALSE(rl::log::enabled());
    XQLOG("nobody hears %d", 1);
}

TEST(Log, CaptureSeesBothChannelsFormatted) {
    rl::log::Capture capture;
    XQLOG("Enter: %s", "void Hand::onPieceSelected(Piece*)");
    ENGINE_LOG("texture %s missing", "a.png");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "Enter: void Hand::onPieceSelected(Piece*)");
    EXPECT_TRUE(capture.contains("a.png missing"));
}

TEST(Log, NestedCapturesSeeOnlyTheirOwnLifetime) {
    rl::log::Capture outer;
    XQLOG("first");
    {
        rl::log::Capture inner;
        XQLOG("second");
        EXPECT_EQ(inner.lines().size(), 1u);
    }
    EXPECT_EQ(outer.lines().size(), 2u);
}

TEST(Log, ConcurrentWritersLoseNoLine) {
    rl::log::Capture capture;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([] {
            for (int i = 0; i < 500; ++i) {
                XQLOG("worker line %d", i);
            }
        });
    }
    for (auto& w : writers) {
        w.join();
    }
    // Four threads of 500 lines each make 2000. The joins come first, so no writer is still
    // logging during the count.
    EXPECT_EQ(capture.count("worker line"), 2000);
}
