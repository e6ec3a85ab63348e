#include "CliProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

// `riverline-cli review`, run as a user runs it, with the built-in engines at low depth.
using namespace clitest;

namespace {

// A chariot given away, then the general walked into a mate; and a game ended by mate.
const char* const RECORD = R"PGN([Red "Le Van"]
[Black "Tran"]
[FEN "3k5/r8/9/9/9/9/9/9/8R/4K4 w - - 0 1"]
[Result "0-1"]

1. i1a1 a8a1 2. e0f0 *

[FEN "4k4/8R/9/9/9/9/9/9/9/R2K5 w - - 0 1"]
[Result "1-0"]

1. a0a9 1-0
)PGN";

bool startsWith(const std::string& line, const std::string& prefix) {
    return line.rfind(prefix, 0) == 0;
}

bool endsWith(const std::string& line, const std::string& suffix) {
    return line.size() >= suffix.size() &&
           line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

TEST(ReviewProgram, MarksTheMovesThatLostTheMoverMost) {
    rl::test::TempDir dir;
    const std::string file = dir.write("games.pgn", RECORD);
    for (const char* engine : {"xqwlight", "haqikid"}) {
        SCOPED_TRACE(engine);
        CliProcess cli({"review", file, "--engine", engine, "--depth", "3"});
        ASSERT_EQ(cli.finish(), 0) << cli.errorText();
        const std::vector<std::string>& lines = cli.outputLines();
        ASSERT_EQ(lines.size(), 11u);
        EXPECT_TRUE(startsWith(lines[0], "engine ")) << lines[0];
        EXPECT_EQ(lines[1], "game 1: Le Van - Tran, *");
        // Red is a chariot up at the start; the moves are scored after they are played.
        EXPECT_TRUE(startsWith(lines[2], "start cp ")) << lines[2];
        EXPECT_GT(std::stoi(lines[2].substr(9)), 100) << lines[2];
        EXPECT_TRUE(startsWith(lines[3], "1. i1a1 cp -")) << lines[3];
        EXPECT_TRUE(endsWith(lines[3], " blunder")) << lines[3];
        EXPECT_TRUE(startsWith(lines[4], "1... a8a1 cp -")) << lines[4];
        EXPECT_FALSE(endsWith(lines[4], "blunder") || endsWith(lines[4], "mistake")) << lines[4];
        EXPECT_TRUE(startsWith(lines[5], "2. e0f0 ")) << lines[5];
        EXPECT_EQ(lines[7], "game 2, 1-0");
        EXPECT_EQ(lines[8], "start mate 1");
        // The mating move ends the game: red has won, nothing lost.
        EXPECT_EQ(lines[9], "1. a0a9 over, red wins");
        EXPECT_EQ(lines[10], "red 0 mistakes 0 blunders, black 0 mistakes 0 blunders");
    }
}

TEST(ReviewProgram, ABadRecordOrOptionExitsTwo) {
    rl::test::TempDir dir;
    const std::string bad = dir.write("bad.pgn", "1. h2e2 h9h0 *\n");
    const std::string empty = dir.write("empty.pgn", "\n");
    const std::string good = dir.write("good.pgn", "1. h2e2 *\n");
    const struct {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {{"review", bad, "--depth", "1"}, "not a legal move"},
        {{"review", empty}, "holds no game"},
        {{"review", dir.path() + "/missing.pgn"}, "not a file"},
        {{"review", dir.path()}, "not a file"},
        {{"review", good, "--depth", "0"}, "bad option"},
        {{"review", good, "--movetime", "x"}, "bad option"},
        {{"review", good, "--engine", "/nonexistent/engine"}, "no engine"},
        {{"review"}, "usage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        CliProcess cli(c.args);
        EXPECT_EQ(cli.finish(), 2);
        EXPECT_NE(cli.errorText().find(c.said), std::string::npos) << cli.errorText();
        EXPECT_TRUE(cli.outputLines().empty());
    }
}

// A player's engine that names illegal moves: each position is searched by XQWLight
// instead, and that is said once.
TEST(ReviewProgram, AMisbehavingEngineIsReplacedAndSaidOnce) {
    rl::test::TempDir dir;
    const std::string file = dir.write("games.pgn", RECORD);
    CliProcess cli({"review", file, "--engine", FAKE_UCI_ENGINE, "--depth", "2"}, cliPath(),
                   {"FAKE_UCI_MODE=illegal"});
    ASSERT_EQ(cli.finish(), 0) << cli.errorText();
    const std::string& err = cli.errorText();
    EXPECT_NE(err.find("XQWLight searches instead"), std::string::npos) << err;
    EXPECT_EQ(err.find("XQWLight searches instead"), err.rfind("XQWLight searches instead"));
    ASSERT_EQ(cli.outputLines().size(), 11u);
    EXPECT_TRUE(endsWith(cli.outputLines()[3], " blunder")) << cli.outputLines()[3];
}
