#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

namespace rl::app {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptParseTest, EveryCommandParses) {
    ScriptRunner runner;
    ASSERT_TRUE(runner.parse("# a comment\n"
                             "\n"
                             "wait 0.5\n"
                             "frames 3\n"
                             "  tap 720 1280.5  \n"
                             "tap-text NEW GAME\n"
                             "tap-image ok_btn.png\n"
                             "key back\n"
                             "background\n"
                             "foreground\n"
                             "shot out/menu.png\n"
                             "quit\n",
                             "s.txt"))
        << runner.error();
    const auto& c = runner.commands();
    ASSERT_EQ(c.size(), 10u);
    const Kind kinds[] = {Kind::Wait,     Kind::Frames,  Kind::Tap,        Kind::TapText,
                          Kind::TapImage, Kind::KeyBack, Kind::Background, Kind::Foreground,
                          Kind::Shot,     Kind::Quit};
    for (size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].kind, kinds[i]) << i;
    }
    EXPECT_DOUBLE_EQ(c[0].seconds, 0.5);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].frames, 3);
    EXPECT_EQ(c[2].point, (Vec2{720, 1280.5f}));
    EXPECT_EQ(c[3].text, "NEW GAME");
    EXPECT_EQ(c[4].text, "ok_btn.png");
    EXPECT_EQ(c[8].text, "out/menu.png");
}

TEST(ScriptParseTest, MistakesNameTheFileAndLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"frames 1\njump 3\n", "s.txt:2: unknown command \"jump 3\""},
        {"wait soon", "s.txt:1: wait wants SECONDS"},
        {"wait -1", "s.txt:1: wait wants SECONDS"},
        {"frames 2.5", "s.txt:1: frames wants a count"},
        {"tap 10", "s.txt:1: tap wants X Y"},
        {"tap 10 20 30", "s.txt:1: tap wants X Y"},
        {"tap-text", "s.txt:1: tap-text needs an argument"},
        {"key home", "s.txt:1: unknown key \"home\""},
        {"quit now", "s.txt:1: unknown command \"quit now\""},
    };
    for (const Case& c : cases) {
        ScriptRunner runner;
        EXPECT_FALSE(runner.parse(c.script, "s.txt")) << c.script;
        EXPECT_EQ(runner.error().rfind(c.error, 0), 0u) << runner.error();
    }
}

TEST(ScriptParseTest, WaitRunsWholeFramesAtTheInterval) {
    const float interval = 1.0f / 60;
    EXPECT_EQ(ScriptRunner::framesFor(0.5, interval), 30);
    EXPECT_EQ(ScriptRunner::framesFor(1, interval), 60);
    EXPECT_EQ(ScriptRunner::framesFor(0.001, interval), 1);
    EXPECT_EQ(ScriptRunner::framesFor(0, interval), 0);
}

} // namespace
} // namespace rl::app
