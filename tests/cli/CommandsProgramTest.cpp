#include "CliProcess.h"
#include "TempDir.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

// The other commands of riverline-cli, run as a user runs them.
using namespace clitest;

namespace {

std::string lastLine(const CliRun& run) {
    return run.out.empty() ? "" : run.out.back();
}

} // namespace

TEST(CliProgram, RefusesWhatIsNotFenOrCannotOccurInAGame) {
    struct Case {
        const char* fen;
        const char* fault;
    };
    const Case cases[] = {
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR r",
         "unknown side to move 'r'"},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1 x",
         "unexpected 'x'"},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/216/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
         "rank 6 has two digits"},
        // Placements no game reaches: the rule sets would disagree on them.
        {"9/1n7/9/9/4p4/9/9/7C1/9/3k1K3 w", "black general outside its palace on d0"},
        {"3k5/9/9/9/9/9/9/9/9/5K2A w", "red advisor off its points on i0"},
        {"3k5/9/9/9/9/9/9/4A4/9/3A1K3 w", "red advisor off its points on e2"},
        {"3k5/9/9/4b4/9/9/9/9/9/5K3 w", "black elephant off its points on e6"},
        {"3k5/9/9/9/9/9/4B4/9/9/5K3 w", "red elephant off its points on e3"},
        {"3k5/9/9/9/9/9/9/9/9/3K5 w", "the generals face each other on file d"},
        {"3k5/9/9/9/9/9/9/9/9/3KR4 b", "the generals face each other"},
        {"3k5/9/9/9/9/9/9/9/9/3R1K3 w", "black is in check but not to move"},
        {"3k5/9/9/9/9/9/9/9/4r4/4K4 b", "red is in check but not to move"},
        {"3k5/9/9/9/9/9/9/3n5/9/4K4 b", "red is in check but not to move"},
        {"3k5/3P5/9/9/9/9/9/9/9/4K4 w", "black is in check but not to move"},
    };
    for (const Case& c : cases) {
        for (const char* command : {"show", "moves", "perft"}) {
            std::vector<std::string> args{command, c.fen};
            if (std::string(command) == "perft") {
                args.push_back("1");
            }
            const CliRun run = runCli(args);
            EXPECT_EQ(run.code, 2) << command << " " << c.fen;
            EXPECT_NE(run.err.find(std::string("bad FEN: ") + c.fault), std::string::npos)
                << command << " " << c.fen << " -> " << run.err;
        }
    }
    // The same placements are refused by every rule set.
    for (const char* rules : {"board", "xqwlight", "haqikid"}) {
        const CliRun run =
            runCli({"perft", "9/1n7/9/9/4p4/9/9/7C1/9/3k1K3 w", "2", "--rules", rules});
        EXPECT_EQ(run.code, 2) << rules;
    }
}

TEST(CliProgram, AcceptsFullFenAndTheShortForms) {
    for (const char* fen :
         {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1",
          "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
          "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR", "startpos"}) {
        const CliRun run = runCli({"perft", fen, "2"});
        EXPECT_EQ(run.code, 0) << fen << run.err;
        EXPECT_EQ(lastLine(run), "1920") << fen;
    }
    // Soldiers behind their start rank occur in no game but move alike under every rule
    // set: accepted.
    const CliRun pawns = runCli({"perft", "3k5/9/9/9/4c4/9/9/C3P3p/4A4/4K4 w", "2"});
    EXPECT_EQ(pawns.code, 0) << pawns.err;
}

TEST(CliProgram, DepthZeroCountsThePositionItself) {
    for (const char* command : {"perft", "divide"}) {
        const CliRun run = runCli({command, "startpos", "0"});
        EXPECT_EQ(run.code, 0) << command;
        EXPECT_EQ(lastLine(run), "1") << command;
    }
    const CliRun divide = runCli({"divide", "startpos", "1"});
    EXPECT_EQ(lastLine(divide), lastLine(runCli({"perft", "startpos", "1"})));
}

TEST(CliProgram, ShowPrintsTheDiagram) {
    const CliRun run = runCli({"show", "startpos"});
    ASSERT_EQ(run.code, 0);
    EXPECT_EQ(run.out.front(), "9  r n b a k a b n r");
    EXPECT_EQ(run.out[10], "0  R N B A K A B N R");
    EXPECT_EQ(run.out.back(), "red to move");
}

TEST(CliProgram, BenchReportsNodesAndSpeedOnItsLastLine) {
    for (const char* engine : {"xqwlight", "haqikid"}) {
        const CliRun first = runCli({"bench", "--engine", engine, "3"});
        ASSERT_EQ(first.code, 0) << first.err;
        const std::string line = lastLine(first);
        ASSERT_EQ(line.rfind("total: ", 0), 0u) << line;
        EXPECT_NE(line.find(" nodes "), std::string::npos) << line;
        EXPECT_NE(line.find(" nps"), std::string::npos) << line;
        const std::uint64_t nodes = std::stoull(line.substr(7));
        EXPECT_GT(nodes, 0u);
        // The same searches again: the same node count.
        const std::string again = lastLine(runCli({"bench", "--engine", engine, "3"}));
        EXPECT_EQ(std::stoull(again.substr(7)), nodes) << engine;
        EXPECT_EQ(first.text().find("error"), std::string::npos) << first.text();
    }
    EXPECT_EQ(runCli({"bench", "--engine", "stockfish"}).code, 2);
    EXPECT_EQ(runCli({"bench", "0"}).code, 2);
    EXPECT_EQ(runCli({"bench", "x"}).code, 2);
}

namespace {

// A terminal game in which the human helps the computer mate: whenever some move lets
// the computer mate at once, the human plays it; otherwise a random legal move.
struct HelpMateGame {
    std::filesystem::path dataDir;
    std::mt19937 random{7};
    xqtest::Board board;

    std::string chooseMove() {
        int moves[xqwlight::MOVE_LIST_CAPACITY];
        const int count = board.pos.GenerateMoves(moves, 0);
        std::vector<int> legal;
        for (int i = 0; i < count; ++i) {
            if (!board.pos.MakeMove(moves[i])) {
                continue;
            }
            legal.push_back(moves[i]);
            const bool mateFollows = computerCanMate();
            board.pos.UnmakeMove();
            if (mateFollows) {
                return xqwlight::IccsFromMove(moves[i]);
            }
        }
        return xqwlight::IccsFromMove(legal[random() % legal.size()]);
    }

    bool computerCanMate() {
        int replies[xqwlight::MOVE_LIST_CAPACITY];
        const int count = board.pos.GenerateMoves(replies, 0);
        for (int i = 0; i < count; ++i) {
            if (board.pos.MakeMove(replies[i])) {
                const bool mate = board.pos.IsMate();
                board.pos.UnmakeMove();
                if (mate) {
                    return true;
                }
            }
        }
        return false;
    }
};

} // namespace

TEST(CliProgram, PlayPrintsTheMoveThatEndsTheGameThenTheResult) {
    const rl::test::TempDir data("riverline-cli-helpmate");
    HelpMateGame game;
    game.dataDir = data.path();
    CliProcess play(
        {"play", "--engine", "xqwlight", "--level", "1", "--data-dir", game.dataDir.string()});
    std::string transcript;
    bool over = false;
    for (int move = 0; move < 200 && !over; ++move) {
        const std::string before = play.readThrough("to move> ");
        ASSERT_FALSE(before.empty()) << transcript;
        transcript += before;
        const std::string human = game.chooseMove();
        game.board.play(human);
        play.send(human);
        // The computer's answer, or the end of the game.
        std::string reply;
        while (true) {
            const std::optional<std::string> line = play.readLine(60s);
            ASSERT_TRUE(line) << transcript;
            transcript += *line + "\n";
            const std::size_t at = line->find("computer: ");
            if (at != std::string::npos) {
                game.board.play(line->substr(at + 10));
                if (game.board.pos.IsMate()) {
                    over = true;
                    break;
                }
                break;
            }
        }
    }
    ASSERT_TRUE(over) << transcript;
    // The mating move is printed, then the final board, then the result.
    EXPECT_EQ(play.finish(), 0);
    const auto& lines = play.outputLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Computer Win!") << transcript;
    EXPECT_EQ(transcript.find("LoadBook"), std::string::npos);
    EXPECT_EQ(play.errorText(), "");
}

// The text game ends by the same rules as the screen: both horses out and back twice bring
// the start position a third time; the warning comes with the prompt one repetition before.
TEST(CliProgram, PlayEndsAGameByRepetitionAfterItsWarning) {
    const rl::test::TempDir data("riverline-cli-repetition");
    const CliRun run = runCli({"play", "--two-player", "--data-dir", data.path()},
                              "h0g2\nh9g7\ng2h0\ng7h9\nh0g2\nh9g7\ng2h0\ng7h9\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string text = run.text();
    ASSERT_NE(text.find("Repetition: once more is a draw"), std::string::npos) << text;
    EXPECT_EQ(run.out.back(), "Draw by repetition") << text;
    EXPECT_EQ(text.find("game saved"), std::string::npos);
}

TEST(CliProgram, PlayResignsForTheSideToMove) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string result;
    };
    const Case cases[] = {
        {{"play", "--two-player"}, "h2e2\nresign\n", "Green resigned"},
        {{"play", "--two-player"}, "resign\n", "Red resigned"},
        {{"play", "--level", "0"}, "resign\n", "Red resigned"},
        // A timed level (1 s a move) plays like the others.
        {{"play", "--level", "6"}, "resign\n", "Red resigned"},
        // The computer that moves first plays red: the player resigns black's game.
        {{"play", "--level", "0", "--ai-first"}, "resign\n", "Green resigned"},
    };
    for (const Case& c : cases) {
        const rl::test::TempDir data("riverline-cli-resign");
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", data.path()});
        const CliRun run = runCli(args, c.input);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out.back(), c.result) << run.text();
    }
}

// The computer that moves first plays red: its moves are red's on the game's squares (ICCS
// ranks 0-4 are red's half), the player moves black's pieces and never red's.
TEST(CliProgram, PlayWithTheComputerFirstGivesItRed) {
    const rl::test::TempDir data("riverline-cli-computer-red");
    const CliRun run = runCli({"play", "--level", "0", "--ai-first", "--data-dir", data.path()},
                              "h0g2\nh9g7\nquit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string text = run.text();
    std::vector<std::string> computer;
    for (const std::string& line : run.out) {
        if (const std::size_t at = line.find("computer: "); at != std::string::npos) {
            computer.push_back(line.substr(at + 10, 4));
        }
    }
    ASSERT_EQ(computer.size(), 2u) << text;
    for (const std::string& move : computer) {
        EXPECT_LE(move[1], '4') << move << " is not from red's half";
    }
    EXPECT_NE(text.find("illegal move: h0g2"), std::string::npos) << text;
    EXPECT_NE(text.find("green to move>"), std::string::npos) << text;
    EXPECT_EQ(text.find("red to move>"), std::string::npos) << text;
}

TEST(CliProgram, PlayRefusesALevelOutsideTheNine) {
    const rl::test::TempDir data("riverline-cli-level");
    for (const char* level : {"9", "-1", "12", "x"}) {
        const CliRun run = runCli({"play", "--level", level, "--data-dir", data.path()}, "quit\n");
        EXPECT_EQ(run.code, 2) << level;
        EXPECT_NE(run.err.find("level must be 0-8"), std::string::npos) << run.err;
    }
}

TEST(CliProgram, PlaySaysWhenTheSavedGameWasForTheOtherFirstMover) {
    const rl::test::TempDir data("riverline-cli-first-mover");
    const std::string dir = data.path();
    const CliRun first = runCli({"play", "--level", "0", "--data-dir", dir}, "h2e2\nquit\n");
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.text().find("game saved"), std::string::npos);
    EXPECT_EQ(first.text().find("LoadBook"), std::string::npos) << first.text();
    EXPECT_EQ(first.err, "");

    const CliRun other =
        runCli({"play", "--level", "0", "--ai-first", "--data-dir", dir}, "quit\n");
    EXPECT_NE(other.text().find("the saved game was for the other first mover; starting a new one"),
              std::string::npos)
        << other.text();
    EXPECT_EQ(other.text().find("resumed"), std::string::npos);
}

// The game that ends also writes the store (the saved game is cleared): a store that cannot
// be written is reported then as on quitting. The moves are those of the two-player game the
// end-to-end script plays to one move before mate; a folder in place of the store's
// temporary file (named after the process: the shell that execs the program makes it)
// makes every write fail.
TEST(CliProgram, PlayReportsAFailedSaveWhenTheGameEnds) {
    std::ifstream script(RIVERLINE_E2E_DIR "/mate-after-relaunch.script");
    ASSERT_TRUE(script);
    std::string input, line;
    while (std::getline(script, line) && line != "background") {
        if (line.rfind("move ", 0) == 0) {
            input += line.substr(5) + "\n";
        }
    }
    input += "g8f8\n";
    // A folder of this run's own: test runs of other build trees may run at the same time.
    std::string pattern = (std::filesystem::path(::testing::TempDir()) /
                           "riverline-cli-end-unsaved-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;

    CliProcess process({"-c", "mkdir \"$0/UserDefault.store.tmp.$$\" && exec \"$1\" play "
                              "--two-player --data-dir \"$0\"",
                        dir.string(), cliPath()},
                       "/bin/sh");
    input.pop_back();
    process.send(input);
    CliRun run;
    run.code = process.finish();
    run.out = process.outputLines();
    run.err = process.errorText();
    EXPECT_EQ(lastLine(run), "Red Win!") << run.text();
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("play: the game was not saved: cannot write"), std::string::npos)
        << run.err;
    std::filesystem::remove_all(dir);
}

// The help text is the man page's source: every command is an entry followed by its
// description on a deeper-indented line.
TEST(CliProgram, HelpDescribesEveryCommand) {
    const CliRun run = runCli({"--help"});
    ASSERT_EQ(run.code, 0);
    for (const std::string command : {"perft", "divide", "moves", "show", "uci", "play", "bench"}) {
        const auto entry = std::find_if(run.out.begin(), run.out.end(), [&](const std::string& l) {
            return l.rfind("  " + command + " ", 0) == 0;
        });
        ASSERT_NE(entry, run.out.end()) << command << " missing from:\n" << run.text();
        ASSERT_NE(entry + 1, run.out.end()) << command;
        const std::string& description = *(entry + 1);
        const std::size_t text = description.find_first_not_of(' ');
        EXPECT_TRUE(text != std::string::npos && text > 2)
            << command << ": '" << description << "'";
    }
}
