/*
 * Runs the command-line program as a separate process and judges it by its exit code, output lines
 * and error text. An analysis prints lines of a key and a value, which field() picks out, and its
 * moves are checked against the program's own `moves` command. A completed analysis exits with 0,
 * even when a player's engine failed and XQWLight took over. Refused arguments exit with 2 and
 * leave standard output empty.
 */
#include "CliProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

// `riverline-cli analyse` run as a user runs it, with the built-in engines, the scripted
// fake engine standing in for a player's engine, and Fairy-Stockfish when installed.
using namespace clitest;

namespace {

// The value after "key " on the output line that starts with it; "" when there is none.
std::string field(const CliRun& run, const std::string& key) {
    // The space after the key keeps a longer key with the same beginning from matching. The first
    // matching line wins.
    for (const std::string& line : run.out) {
        if (line.rfind(key + " ", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return "";
}

std::vector<std::string> legalMoves(const std::string& fen) {
    return runCli({"moves", fen}).out;
}

bool isLegal(const std::string& fen, const std::string& move) {
    const std::vector<std::string> moves = legalMoves(fen);
    return std::find(moves.begin(), moves.end(), move) != moves.end();
}

std::string firstWord(const std::string& text) {
    // Without a space, find gives npos and substr returns the whole text, so a line of a single
    // move works too.
    return text.substr(0, text.find(' '));
}

bool fairyStockfishInstalled() {
    // Only these two places are looked at, although the test names the engine without a path. With
    // the engine installed elsewhere the test is skipped.
    for (const char* path : {"/usr/games/fairy-stockfish", "/usr/bin/fairy-stockfish"}) {
        if (::access(path, X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// The second position is the first with the ranks flipped and the colours swapped, so both hold
// the same mate and their scores may differ only in sign.
const char* const RED_MATES_IN_2 = "4k4/9/9/9/9/9/9/9/R8/3K4R w";
const char* const BLACK_MATES_IN_2 = "3k4r/r8/9/9/9/9/9/9/9/4K4 b";

} // namespace

TEST(AnalyseProgram, BuiltInEnginesGiveScoreAndALegalLine) {
    struct Case {
        const char* engine;
        const char* name;
    };
    // The last entry spells the name with capitals and has to find the same engine as the
    // lower-case one.
    const Case cases[] = {{"xqwlight", "XQWLight"}, {"haqikid", "HaQiKiD"}, {"HaQiKiD", "HaQiKiD"}};
    for (const Case& c : cases) {
        for (const char* limit : {"--depth", "--movetime"}) {
            // The third character tells the options apart: the d of --depth gives the value 3, the
            // m of --movetime gives 200.
            const CliRun run = runCli(
                {"analyse", "startpos", "--engine", c.engine, limit, limit[2] == 'd' ? "3" : "200"});
            ASSERT_EQ(run.code, 0) << c.engine << run.err;
            EXPECT_EQ(field(run, "engine"), c.name);
            const std::string best = field(run, "bestmove");
            EXPECT_TRUE(isLegal("startpos", best)) << c.engine << " " << best;
            EXPECT_EQ(firstWord(field(run, "line")), best) << run.text();
            EXPECT_EQ(field(run, "score").rfind("cp ", 0), 0u) << run.text();
            EXPECT_NE(field(run, "depth"), "") << run.text();
        }
    }
}

TEST(AnalyseProgram, MateScoresAreFromRedsView) {
    struct Case {
        const char* fen;
        const char* score;
    };
    const Case cases[] = {{RED_MATES_IN_2, "mate 2"}, {BLACK_MATES_IN_2, "mate -2"}};
    for (const Case& c : cases) {
        for (const char* engine : {"xqwlight", "haqikid"}) {
            // Mate in 2 takes three moves on the board, attacker, defender, attacker, so a depth
            // of 5 reaches it.
            const CliRun run = runCli({"analyse", c.fen, "--engine", engine, "--depth", "5"});
            ASSERT_EQ(run.code, 0) << run.err;
            EXPECT_EQ(field(run, "score"), c.score) << engine << " " << c.fen;
            EXPECT_TRUE(isLegal(c.fen, field(run, "bestmove"))) << run.text();
        }
    }
    // No move at all: said so, no score.
    const CliRun mated = runCli({"analyse", "3rk4/9/9/9/9/9/9/9/4r2n1/4K4 w", "--depth", "2"});
    EXPECT_EQ(mated.code, 0) << mated.err;
    EXPECT_EQ(field(mated, "bestmove"), "(none)");
    EXPECT_EQ(field(mated, "score"), "");
}

TEST(AnalyseProgram, APlayersEngineIsRunByItsPath) {
    // The environment variable chooses how the fake engine behaves. An empty error text at the end
    // shows that no other engine had to step in.
    const CliRun run = runCli({"analyse", "startpos", "--engine", FAKE_UCI_ENGINE, "--movetime", "100"},
                              "", {"FAKE_UCI_MODE=good"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(field(run, "engine"), "Fake good");
    EXPECT_EQ(field(run, "score"), "cp 12");
    EXPECT_TRUE(isLegal("startpos", field(run, "bestmove"))) << run.text();
    EXPECT_EQ(run.err, "");
}

TEST(AnalyseProgram, AMisbehavingEngineIsReportedAndXqwlightAnalysesInstead) {
    struct Case {
        const char* mode;
        const char* says;
    };
    const Case cases[] = {
        {"hangs", "named no move"},
        {"crashes", "died during the search"},
        {"illegal", "illegal move"},
        {"garbage", "not a move"},
    };
    for (const Case& c : cases) {
        const CliRun run =
            runCli({"analyse", "startpos", "--engine", FAKE_UCI_ENGINE, "--movetime", "100"}, "",
                   {std::string("FAKE_UCI_MODE=") + c.mode});
        // The failure is told in the error text and does not change the exit code, because an
        // analysis was still made. The engine line then names XQWLight, so the output alone shows
        // whose analysis it is.
        EXPECT_EQ(run.code, 0) << c.mode << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.mode << ": " << run.err;
        EXPECT_NE(run.err.find("analysed with XQWLight instead"), std::string::npos) << run.err;
        EXPECT_EQ(field(run, "engine"), "XQWLight") << c.mode;
        EXPECT_TRUE(isLegal("startpos", field(run, "bestmove"))) << c.mode << run.text();
    }
}

TEST(AnalyseProgram, RefusesBadArguments) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // An option that lacks its value gets the usage text, while an unknown option or a value that
    // is not accepted is quoted in the message.
    const Case cases[] = {
        {{"analyse"}, "usage: riverline-cli analyse"},
        {{"analyse", "startpos", "--engine", "no-such-engine-here"}, "no engine 'no-such-engine-here'"},
        {{"analyse", "startpos", "--engine", "/nonexistent/engine"}, "no engine"},
        {{"analyse", "startpos", "--movetime", "0"}, "bad option --movetime 0"},
        {{"analyse", "startpos", "--movetime", "soon"}, "bad option --movetime soon"},
        {{"analyse", "startpos", "--depth", "64"}, "bad option --depth 64"},
        {{"analyse", "startpos", "--depth"}, "usage"},
        {{"analyse", "startpos", "--colour", "red"}, "bad option --colour"},
        {{"analyse", "3k5/9/9/9/9/9/9/9/9/3K5 w"}, "bad FEN: the generals face each other"},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.code, 2) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.text();
    }
}

TEST(AnalyseProgram, FairyStockfishFromThePath) {
    if (!fairyStockfishInstalled()) {
        GTEST_SKIP() << "fairy-stockfish is not installed";
    }
    const CliRun opening = runCli({"analyse", "startpos", "--engine", "fairy-stockfish", "--movetime", "200"});
    ASSERT_EQ(opening.code, 0) << opening.err;
    EXPECT_EQ(field(opening, "engine").rfind("Fairy-Stockfish", 0), 0u) << opening.text();
    EXPECT_TRUE(isLegal("startpos", field(opening, "bestmove"))) << opening.text();
    for (const auto& [fen, score] : {std::pair{RED_MATES_IN_2, "mate 2"}, std::pair{BLACK_MATES_IN_2, "mate -2"}}) {
        const CliRun run = runCli({"analyse", fen, "--engine", "fairy-stockfish", "--depth", "6"});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(field(run, "score"), score) << fen;
        // The moves are counted, not compared, since an engine may choose among mates of equal
        // length. Mate in 2 has to give a line of exactly three moves, which also shows that it
        // was not cut short.
        std::istringstream line(field(run, "line"));
        int moves = 0;
        for (std::string move; line >> move;) {
            ++moves;
        }
        EXPECT_EQ(moves, 3) << run.text();
    }
}
