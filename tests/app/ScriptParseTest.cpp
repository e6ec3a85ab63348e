/*
 * Checks how script text becomes commands, without starting a game. ScriptRunner::parse takes a
 * whole text and a file name, and gives either a list of commands, each with its line and values,
 * or an error that begins with file and line; parseScriptLine does the same for one line alone.
 * The tests go through the commands, the refused forms, the limits on numbers and line length, and
 * the change from seconds to frames.
 */
#include "app/ScriptRunner.h"
#include "engine/EventKeyboard.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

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
                             "key h\n"
                             "quit\n",
                             "s.txt"))
        << runner.error();
    const auto& c = runner.commands();
    ASSERT_EQ(c.size(), 11u);
    // The back key has a kind of its own, while other keys such as h share Kind::Key and are told
    // apart by their code.
    const Kind kinds[] = {Kind::Wait,       Kind::Frames,     Kind::Tap,  Kind::TapText,
                          Kind::TapImage,   Kind::KeyBack,    Kind::Background,
                          Kind::Foreground, Kind::Shot,       Kind::Key, Kind::Quit};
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
        {"key menu", "s.txt:1: unknown key \"menu\""},
        {"drag h2", "s.txt:1: drag wants an ICCS move"},
        {"key ctrl+", "s.txt:1: unknown key \"ctrl+\""},
        {"key f13", "s.txt:1: unknown key \"f13\""},
        {"key ctrl+zz", "s.txt:1: unknown key \"ctrl+zz\""},
        {"quit now", "s.txt:1: unknown command \"quit now\""},
    };
    for (const Case& c : cases) {
        // A new runner for each case, so no error or command is left from the one before.
        ScriptRunner runner;
        EXPECT_FALSE(runner.parse(c.script, "s.txt")) << c.script;
        // Looking backwards from position 0 can match only at the start, so this is a test for a
        // prefix: the message may go on after the expected words, but file and line must come
        // first.
        EXPECT_EQ(runner.error().rfind(c.error, 0), 0u) << runner.error();
    }
}

TEST(ScriptParseTest, KeysParseWithTheirModifiers) {
    using rl::EventKeyboard;
    struct Case {
        const char* line;
        EventKeyboard::KeyCode key;
        unsigned modifiers;
    };
    // The parts before the last plus sign are modifiers, joined as bits, and case does not matter:
    // Ctrl+Shift+N is the letter n with two bits set.
    const Case cases[] = {
        {"key ctrl+z", EventKeyboard::letter('z'), EventKeyboard::MOD_CTRL},
        {"key Ctrl+Shift+N", EventKeyboard::letter('n'),
         EventKeyboard::MOD_CTRL | EventKeyboard::MOD_SHIFT},
        {"key f11", EventKeyboard::function(11), 0},
        {"key alt+home", EventKeyboard::KeyCode::KEY_HOME, EventKeyboard::MOD_ALT},
        {"key left", EventKeyboard::KeyCode::KEY_LEFT_ARROW, 0},
    };
    for (const Case& c : cases) {
        ScriptCommand command;
        bool skip = false;
        std::string error;
        // The single-line parser reports through its arguments and knows no file or line number,
        // so its error text is printed next to the line itself.
        ASSERT_TRUE(parseScriptLine(c.line, command, skip, error)) << c.line << ": " << error;
        EXPECT_EQ(command.kind, ScriptCommand::Kind::Key) << c.line;
        EXPECT_EQ(command.key, int(c.key)) << c.line;
        EXPECT_EQ(command.modifiers, c.modifiers) << c.line;
    }
}

TEST(ScriptParseTest, TheGameCommandsParse) {
    ScriptRunner runner;
    ASSERT_TRUE(runner.parse("move h2e2\n"
                             "expect text You Win!\n"
                             "expect-not image undo_rect_btn.png\n"
                             "wait-until name PAUSE_POPUP_LAYER\n"
                             "wait-until text New Game 2.5\n"
                             "tap-name RED_XE\n"
                             "fen\n",
                             "s.txt"))
        << runner.error();
    const auto& c = runner.commands();
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].kind, Kind::Move);
    // Columns are letters counted from a = 0 and rows are the digits as written, so h2e2 goes from
    // column 7, row 2 to column 4, row 2.
    EXPECT_EQ((std::array{c[0].fromCol, c[0].fromRow, c[0].toCol, c[0].toRow}),
              (std::array{7, 2, 4, 2}));
    EXPECT_EQ(c[1].kind, Kind::Expect);
    EXPECT_EQ(c[1].target, ScriptCommand::Target::Text);
    EXPECT_EQ(c[1].text, "You Win!");
    EXPECT_EQ(c[2].kind, Kind::ExpectNot);
    EXPECT_EQ(c[2].target, ScriptCommand::Target::Image);
    EXPECT_EQ(c[3].kind, Kind::WaitUntil);
    EXPECT_EQ(c[3].target, ScriptCommand::Target::Name);
    // No number follows the name, so the default patience applies.
    EXPECT_DOUBLE_EQ(c[3].seconds, kDefaultWaitUntilSeconds);
    // A last word that is a number is the patience; the text keeps its spaces.
    EXPECT_EQ(c[4].text, "New Game");
    EXPECT_DOUBLE_EQ(c[4].seconds, 2.5);
    EXPECT_EQ(c[5].kind, Kind::TapName);
    EXPECT_EQ(c[5].text, "RED_XE");
    EXPECT_EQ(c[6].kind, Kind::Fen);
}

// The clipboard's text is the rest of the line, inner spaces kept, as a FEN needs.
TEST(ScriptParseTest, TheClipboardTakesTheRestOfTheLine) {
    ScriptRunner runner;
    // The two spaces after the word and the one before the line's end are dropped; those between
    // the fields of the position stay.
    ASSERT_TRUE(runner.parse("clipboard  3k5/9/9/9/9/9/9/9/9/R3K4 b - - 0 1 \n", "s.txt"))
        << runner.error();
    ASSERT_EQ(runner.commands().size(), 1u);
    EXPECT_EQ(runner.commands()[0].kind, Kind::Clipboard);
    EXPECT_EQ(runner.commands()[0].text, "3k5/9/9/9/9/9/9/9/9/R3K4 b - - 0 1");
    ScriptRunner empty;
    EXPECT_FALSE(empty.parse("clipboard\n", "s.txt"));
    EXPECT_EQ(empty.error(), "s.txt:1: clipboard needs a text");
}

TEST(ScriptParseTest, NumbersOutOfRangeAndBadGameCommandsAreRefused) {
    struct Case {
        const char* script;
        const char* error;
    };
    // The usual number readers accept inf, nan and 1e30, so being readable is not enough and the
    // range must be checked as well. 99999999999 is too large for a 32-bit count. The move h2e
    // lacks its last digit, and z is not a column, as they end at i. In "text Go 0" the zero is
    // taken as the patience and refused, not kept as part of the text.
    const Case cases[] = {
        {"wait inf", "s.txt:1: wait wants SECONDS"},
        {"wait nan", "s.txt:1: wait wants SECONDS"},
        {"wait 1e10", "s.txt:1: wait wants SECONDS"},
        {"frames 99999999999", "s.txt:1: frames wants a count"},
        {"tap nan nan", "s.txt:1: tap wants X Y"},
        {"tap inf 1", "s.txt:1: tap wants X Y"},
        {"tap 1 1e30", "s.txt:1: tap wants X Y"},
        {"move h2e", "s.txt:1: move wants an ICCS move"},
        {"move z2e2", "s.txt:1: move wants an ICCS move"},
        {"expect color red", "s.txt:1: expect wants text|image|name X"},
        {"expect text", "s.txt:1: expect wants text|image|name X"},
        {"wait-until text Go 0", "s.txt:1: wait-until wants SECONDS above 0"},
        {"wait-until text Go inf", "s.txt:1: wait-until wants SECONDS above 0"},
        {"tap-name", "s.txt:1: tap-name needs an argument"},
        {"fen now", "s.txt:1: unknown command \"fen now\""},
    };
    for (const Case& c : cases) {
        ScriptRunner runner;
        EXPECT_FALSE(runner.parse(c.script, "s.txt")) << c.script;
        EXPECT_EQ(runner.error().rfind(c.error, 0), 0u) << runner.error();
        EXPECT_EQ(runner.exitCode(), ScriptRunner::kBadScript) << c.script;
    }
}

TEST(ScriptParseTest, ALineIsCappedSoEndlessInputStopsAtOnce) {
    ScriptRunner runner;
    std::string longLine = "frames 1\n" + std::string(kMaxScriptLine + 1, 'x');
    EXPECT_FALSE(runner.parse(longLine, "s.txt"));
    EXPECT_EQ(runner.error(), "s.txt:2: line longer than 4096 characters");
    // The # counts towards the length: 1 + 4095 is exactly 4096, which is still allowed. The
    // comment gives no command, so only frames 1 is left.
    std::string justFits = "#" + std::string(kMaxScriptLine - 1, 'x') + "\nframes 1";
    EXPECT_TRUE(runner.parse(justFits, "s.txt")) << runner.error();
    EXPECT_EQ(runner.commands().size(), 1u);
}

TEST(ScriptParseTest, WaitRunsWholeFramesAtTheInterval) {
    // As a float this is slightly more than 1/60, so a plain division comes out just under the
    // whole number: 86400 s gives about 5183999.7. Cutting off the fraction would lose a frame.
    const float interval = 1.0f / 60;
    EXPECT_EQ(ScriptRunner::framesFor(0.5, interval), 30);
    EXPECT_EQ(ScriptRunner::framesFor(1, interval), 60);
    // 0.001 s is 0.06 of a frame, yet a wait above zero must run at least one; only a wait of 0
    // runs none.
    EXPECT_EQ(ScriptRunner::framesFor(0.001, interval), 1);
    EXPECT_EQ(ScriptRunner::framesFor(0, interval), 0);
    EXPECT_EQ(ScriptRunner::framesFor(kMaxScriptSeconds, interval), 5'184'000);
    // A count too large for an int stops at INT_MAX, since converting such a value directly is
    // undefined in C++.
    EXPECT_EQ(ScriptRunner::framesFor(1e300, interval), INT_MAX);
}

} // namespace
} // namespace rl::app
