/*
 * Runs the built game as a separate process and judges it from outside, by its exit code, its two
 * output streams, its screenshots and the settings it leaves. A test writes a script into its temp
 * folder, starts the binary with that script and waits for the result. The runs of one test share
 * a data folder, so what one run stores the next one finds. Exit code 2 stands for refused input
 * or options, and 1 for a script that started and then failed an expectation, a write or a command
 * after the game's end.
 */
#include "ProgramRun.h"
#include "TempDir.h"
#include "app/WindowPlacement.h"
#include "engine/FileUtils.h"
#include "engine/Texture.h"
#include "engine/UserDefault.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

// POSIX leaves the declaration of environ to the program. The window test copies it to build the
// environment of its child processes.
extern char** environ;

namespace rl {
namespace {

using RunResult = test::ProgramRun;

// Runs the game binary headless over the build's assets and a temp data folder.
class RiverlineRunTest : public ::testing::Test {
protected:
    // Starts the game with the fixed options first and the test's own after them, then hands back
    // its exit code and both streams. Headless mode is not implied: a test asks for it in args.
    // The data folder is the same on each call, which is how settings pass from one run to the
    // next within a test.
    RunResult run(std::vector<std::string> args, const std::string& stdinPath = "") {
        std::vector<std::string> full = {RIVERLINE_BINARY, "--data-dir", work.file("data"),
                                         "--assets", RIVERLINE_ASSET_DIR};
        // Appending matters where an option comes twice: the asset folder test gives a second
        // --assets and expects that later one to win.
        full.insert(full.end(), args.begin(), args.end());
        return test::runProgram(full, work, stdinPath);
    }
    // Each call writes to the same script.txt, so run a script before making the next one.
    std::string script(const std::string& text) { return work.write("script.txt", text); }
    // IMG_Load gives null for a missing or damaged picture, so callers check the result before
    // they read a size or pixel from it.
    Ptr<Texture> image(const std::string& path) {
        return Texture::createWithSurface(IMG_Load(path.c_str()), path);
    }

    // GoogleTest builds a new fixture for each test, so no test sees the settings, scripts or
    // screenshots of another.
    test::TempDir work;
};

TEST_F(RiverlineRunTest, StartsOnTheLoadingScreenThenShowsTheMenuAndItsButtonsWork) {
    std::string loading = work.file("loading.png"), menu = work.file("menu.png");
    // One frame is enough to draw the loading screen but not to leave it; the second of waiting
    // before the next shot gives the menu time to replace it. The tap comes last so that its trace
    // proves the menu's button is live.
    auto r = run({"--headless", "--verbose", "--script",
                  script("frames 1\nshot " + loading + "\nwait 1\nshot " + menu +
                         "\ntap-text Rate\nframes 2\nquit\n")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto a = image(loading), b = image(menu);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getWidth(), 720);
    EXPECT_EQ(a->getHeight(), 1280);
    // The loading screen's sea green, then the menu's white, at the bottom corner.
    EXPECT_EQ(a->getPixel(5, 1274), (Color4B{156, 204, 201, 255}));
    EXPECT_EQ(b->getPixel(5, 1274), Color4B::WHITE);
    EXPECT_NE(r.err.find("host: startPlugin()"), std::string::npos) << r.err;
    // The button shows Rate, yet the event it logs is named Like_btn.
    EXPECT_NE(r.err.find("host: logEventWithFirebase(Like_btn)"), std::string::npos) << r.err;
    // Background and foreground trace lines come from the delegate.
    EXPECT_NE(r.err.find("applicationDidEnterBackground"), std::string::npos);
}

// --open shows the record in review over the menu; back returns to the menu. A record that
// cannot be read ends the run with exit code 2 and a message naming the game and the move.
TEST_F(RiverlineRunTest, OpenShowsARecordInReviewOrRefusesABadOne) {
    // Two full moves make four plies, so the jump to the end must land on MOVE_LIST_PLY_4, whose
    // text is R9.8.
    const std::string good = work.write(
        "good.pgn", "[Red \"A\"]\n[Black \"B\"]\n\n1. C2.5 H8+7 2. H2+3 R9.8 1-0\n");
    // The wait has a limit of 20 seconds, so a record that never opens fails the script instead of
    // hanging the test.
    auto r = run({"--headless", "--open", good, "--script",
                  script("wait-until name RECORD_SCENE_LAYER 20\nexpect name REVIEW_BOARD\n"
                         "tap-name REVIEW_LAST\nexpect name MOVE_LIST_PLY_4\nexpect text R9.8\n"
                         "key back\nwait 1\nexpect text Two Players\nquit\n")});
    EXPECT_EQ(r.exitCode, 0) << r.err;

    struct Case {
        std::string text; // empty: a folder in place of the file
        std::string message;
    };
    // The first record is sound for three plies and breaks on the fourth, which is Black's half of
    // move 2; the message must name that place. In the second the two kings face each other down
    // an open file, which the rules of xiangqi forbid.
    const Case cases[] = {
        {"1. C2.5 H8+7 2. H2+3 R1+5\n", "game 1: move 2 (black): 'R1+5'"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w\n", "bad FEN"},
        {"", "not a readable file"},
    };
    for (const Case& c : cases) {
        // An empty name gives the temp folder's own path, so the last case passes a directory to
        // --open.
        const std::string path = c.text.empty() ? work.file("") : work.write("bad.pgn", c.text);
        auto bad = run({"--headless", "--open", path});
        EXPECT_EQ(bad.exitCode, 2) << c.message;
        EXPECT_NE(bad.err.find(c.message), std::string::npos) << bad.err;
    }
}

TEST_F(RiverlineRunTest, MistakesStopWithFileLineAndExitCode2) {
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"frames 1\nfly away\n", ":2: unknown command \"fly away\""},
        {"tap-text Nowhere\n", ":1: no visible label or button shows \"Nowhere\""},
        {"tap-image none.png\n", ":1: no visible sprite or button shows image \"none.png\""},
    };
    for (const Case& c : cases) {
        auto r = run({"--headless", "--script", script(c.script)});
        EXPECT_EQ(r.exitCode, 2) << c.script;
        EXPECT_NE(r.err.find(work.file("script.txt") + c.message), std::string::npos) << r.err;
    }
}

TEST_F(RiverlineRunTest, RefusedInputAndFailedWritesAreNotSuccess) {
    struct Case {
        std::string script; // empty: the argument itself is the script
        std::string path;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {"", work.path(), 2, ":0: is a folder, not a script"},
        {"", "/dev/zero", 2, "/dev/zero:1: line longer than 4096 characters"},
        {"wait 1e10\n", "", 2, ":1: wait wants SECONDS"},
        {"frames 1\nshot /dev/full\n", "", 1, ":2: cannot write screenshot \"/dev/full\""},
        {"frames 1\nexpect text Nowhere\n", "", 1, ":2: expected text \"Nowhere\" to be visible"},
        {"frames 1\nexpect-not name LoadingScene\n", "", 1, "not to be visible"},
        {"wait-until image none.png 0.1\n", "", 1, ":1: expected image \"none.png\" within 0.1 s"},
        {"frames 1\nfen\n", "", 1, ":2: no board on screen"},
        {"wait-until text Single Player\nkey back\nkey back\nexpect text Single Player\n", "", 1,
         ":4: the game has ended; this command cannot run"},
    };
    for (const Case& c : cases) {
        const std::string path = c.script.empty() ? c.path : script(c.script);
        auto r = run({"--headless", "--script", path});
        EXPECT_EQ(r.exitCode, c.exitCode) << path << "\n" << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // The same full device reached through the command line option instead of a script. Here any
    // code but 0 will do, as long as the message names the path.
    auto shot = run({"--headless", "--frames", "2", "--screenshot", "/dev/full"});
    EXPECT_NE(shot.exitCode, 0);
    EXPECT_NE(shot.err.find("cannot write the screenshot /dev/full"), std::string::npos);
}

TEST_F(RiverlineRunTest, StandardInputRunsCommandsAndStdoutHoldsOnlyAnswers) {
    std::string input = work.write("input.txt", "frames 2\nwait-until text Rate 5\n"
                                                "tap-text Rate\nframes 1\nquit\n");
    // A script named "-" is read from standard input, which here comes from the input file.
    auto r = run({"--headless", "--verbose", "--script", "-"}, input);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The verbose log goes to standard error; nothing was asked for on standard output.
    EXPECT_NE(r.err.find("host: logEventWithFirebase(Like_btn)"), std::string::npos) << r.err;
    // Standard output is kept for answers that commands such as fen print. A log line there would
    // mix with them for a program that reads the output.
    EXPECT_EQ(r.out, "");
    std::string bad = work.write("bad.txt", "frames 1\nfly\n");
    auto b = run({"--headless", "--script", "-"}, bad);
    EXPECT_EQ(b.exitCode, 2);
    // With no file to name, the message puts stdin in place of the path and counts lines as usual.
    EXPECT_NE(b.err.find("stdin:2: unknown command \"fly\""), std::string::npos) << b.err;
}

// On standard input as from a file: the game ending under the script with commands left
// is a failure (1); ending with only blank lines and comments left is not.
TEST_F(RiverlineRunTest, AScriptOnStandardInputEndsAsAScriptFileDoes) {
    struct Case {
        std::string script;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {"wait-until text Single Player\nkey back\nkey back\nexpect text Single Player\n", 1,
         ":4: the game has ended; this command cannot run"},
        {"wait-until text Single Player\nkey back\nkey back\n\n# done\n", 0, ""},
    };
    for (const Case& c : cases) {
        const std::string path = script(c.script);
        // Both ways read the same file and must agree on code and message, so a change to one
        // reader that misses the other shows up here.
        for (const bool onStdin : {false, true}) {
            auto r = onStdin ? run({"--headless", "--script", "-"}, path)
                             : run({"--headless", "--script", path});
            EXPECT_EQ(r.exitCode, c.exitCode) << (onStdin ? "stdin\n" : "file\n") << c.script;
            // An empty message is found at position 0 of any text, so for the second script the
            // exit code is the real check.
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        }
    }
}

TEST_F(RiverlineRunTest, OptionsAreChecked) {
    auto bad = run({"--bogus"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("unknown option \"--bogus\""), std::string::npos);
    EXPECT_NE(bad.err.find("Usage:"), std::string::npos);
    // The size must have the form of 400x600; a word is refused like an unknown option.
    EXPECT_EQ(run({"--window", "wide"}).exitCode, 2);
    EXPECT_EQ(run({"--help"}).exitCode, 0);

    std::string shot = work.file("end.png");
    // Without a script the frame count decides when the run ends, and the picture is taken before
    // the process exits with 0.
    auto frames = run({"--headless", "--frames", "3", "--screenshot", shot});
    EXPECT_EQ(frames.exitCode, 0) << frames.err;
    EXPECT_TRUE(image(shot));
}

// --engine-path names the player's engine once: the chooser offers it on this run and the
// next, until "" forgets it.
TEST_F(RiverlineRunTest, TheEnginePathIsKeptInTheSettingsAndOfferedInTheChooser) {
    // A tiny shell script stands in for an engine. Its file name is the text looked for in the
    // chooser, and the next line gives it the right to execute.
    const std::string engine = work.write("my-engine", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(engine, std::filesystem::perms::owner_all);
    // Waiting for XQWLIGHT_ROW makes sure the chooser is up before the test looks for an engine.
    // Without it the later expect-not could pass on a list that is not there yet.
    const std::string toChooser = "wait-until text Setting\ntap-text Setting\n"
                                  "wait-until name ENGINE_ROW\ntap-name ENGINE_ROW\n"
                                  "wait-until name XQWLIGHT_ROW\n";
    auto named = run({"--headless", "--engine-path", engine, "--script",
                      script(toChooser + "expect text my-engine\nexpect name UCI_ROW\nquit\n")});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    // No option this time, so the name can come only from the settings that the first run wrote to
    // the shared data folder.
    auto kept = run({"--headless", "--script", script(toChooser + "expect text my-engine\nquit\n")});
    EXPECT_EQ(kept.exitCode, 0) << kept.err;
    // The empty string is passed as an argument of its own; it clears the stored path, whereas
    // leaving the option out keeps it.
    auto forgotten = run({"--headless", "--engine-path", "", "--script",
                          script(toChooser + "expect-not text my-engine\nquit\n")});
    EXPECT_EQ(forgotten.exitCode, 0) << forgotten.err;

    // A path with a line break in it is refused at the start, with a message that names the
    // option.
    auto bad = run({"--headless", "--engine-path", "a\nb"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--engine-path"), std::string::npos) << bad.err;
}

TEST_F(RiverlineRunTest, AnAssetFolderWithoutTheAssetsStopsWithExitCode2) {
    // An empty folder (a mistyped --assets) and one with the font only (half a copy).
    const std::string empty = work.file("empty"), partial = work.file("partial");
    std::filesystem::create_directories(empty);
    std::filesystem::create_directories(partial + "/fonts");
    // The font is the file reported for the empty folder. With it in place the check must go on
    // and name the button image, so finding one asset is not taken as proof of the rest.
    std::filesystem::copy_file(std::string(RIVERLINE_ASSET_DIR) + "/fonts/arial.ttf",
                               partial + "/fonts/arial.ttf");
    const std::pair<std::string, std::string> cases[] = {
        {empty, "no game assets in " + empty + " (fonts/arial.ttf is missing)"},
        {partial, "no game assets in " + partial + " (image/ui/button_frame_1.png is missing)"},
    };
    for (const auto& [folder, message] : cases) {
        auto r = run({"--headless", "--frames", "1", "--assets", folder});
        EXPECT_EQ(r.exitCode, 2) << folder;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
}

// In a window (SDL's dummy display): the game stores where its window was, opens there the
// next time, full screen included, and a size given with --window is used once and not
// stored.
TEST_F(RiverlineRunTest, TheWindowOpensWhereItWasLeft) {
    // The child's environment is a copy of this one without the two driver entries, which are then
    // added with the value dummy. Appending alone could leave two entries of the same name, and
    // which one a program then sees is not certain. The length 16 covers the name and its equals
    // sign, so a longer variable name with the same start is kept.
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "SDL_VIDEODRIVER=", 16) != 0 &&
            std::strncmp(*entry, "SDL_AUDIODRIVER=", 16) != 0) {
            env.emplace_back(*entry);
        }
    }
    env.emplace_back("SDL_VIDEODRIVER=dummy");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    // The runs below all use this one path, so a further call to script() in this test would
    // change what they do.
    const std::string quit = script("wait 0.2\nquit\n");
    // Built by hand because run() has no way to pass an environment. It leaves out --headless, as
    // the test needs a window.
    const auto windowRun = [&](std::vector<std::string> args) {
        std::vector<std::string> full = {
            RIVERLINE_BINARY, "--data-dir", work.file("data"), "--assets", RIVERLINE_ASSET_DIR,
            "--script",       quit};
        full.insert(full.end(), args.begin(), args.end());
        return test::runProgram(full, work, "", env);
    };
    // Reads the window's place from the file the game wrote. The game is another process, so the
    // settings object held here may be out of date: it is dropped before loading to force a fresh
    // read, and again afterwards so that no later step sees old values.
    const auto stored = [&] {
        FileUtils::getInstance()->setWritablePath(work.file("data"));
        UserDefault::destroyInstance();
        auto geometry = app::window_placement::load(*UserDefault::getInstance());
        UserDefault::destroyInstance();
        return geometry;
    };

    auto first = windowRun({});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto remembered = stored();
    ASSERT_TRUE(remembered.has_value());
    EXPECT_GT(remembered->rect.h, remembered->rect.w) << "portrait the first time";
    EXPECT_FALSE(remembered->fullscreen);

    // Left full screen over a 300 × 500 window: full screen again, the window kept.
    const app::WindowGeometry full{{10, 20, 300, 500}, false, true};
    FileUtils::getInstance()->setWritablePath(work.file("data"));
    UserDefault::destroyInstance();
    ASSERT_TRUE(app::window_placement::save(*UserDefault::getInstance(), full));
    // Dropped before the game starts, so this process does not hold on to settings that the game
    // is about to change.
    UserDefault::destroyInstance();
    const std::string shot = work.file("full.png");
    auto second = windowRun({"--screenshot", shot});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    auto frame = image(shot);
    ASSERT_TRUE(frame);
    // A picture larger than 300 × 500 shows that the game drew to the whole screen and not to the
    // stored window size.
    EXPECT_GT(frame->getWidth(), 300);
    EXPECT_GT(frame->getHeight(), 500);
    // The stored rectangle must still be 300 × 500 at 10, 20. Had the game saved the size of the
    // screen, leaving full screen later would have no window to go back to.
    EXPECT_EQ(stored(), full);

    // An asked-for size: used, not stored.
    const std::string sized = work.file("sized.png");
    auto third = windowRun({"--window", "400x600", "--screenshot", sized});
    ASSERT_EQ(third.exitCode, 0) << third.err;
    frame = image(sized);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getWidth(), 400);
    EXPECT_EQ(frame->getHeight(), 600);
    // The run was a 400 × 600 window, yet the record still says full screen over 300 × 500.
    EXPECT_EQ(stored(), full);
}

} // namespace
} // namespace rl
