// Both programs run as a user runs them, about a data folder shared or interrupted: one run
// per data folder at a time (a second start says so and exits 1, a killed holder blocks
// nothing), and headless runs that a stop signal ends save the game first, as closing the
// window does.
#include "CliProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>

namespace {

using clitest::CliProcess;

struct ProgramEnd {
    int code = -1;
    std::string err;
};

class DataFolderSharing : public ::testing::Test {
protected:
    std::string data() const { return work.file("data"); }

    // A program run to its end, input from a file.
    ProgramEnd runToEnd(const std::string& commandLine, const std::string& input = "") {
        const std::string in = work.write("input.txt", input);
        const std::string command = "cd '" + work.path() + "' && " + commandLine + " < '" + in +
                                    "' > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        std::ifstream err(work.file("err.txt"));
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                std::string(std::istreambuf_iterator<char>(err), {})};
    }
    ProgramEnd game(const std::string& args, const std::string& input = "") {
        return runToEnd("'" RIVERLINE_GAME "' --headless --data-dir '" + data() + "' " + args,
                        input);
    }
    ProgramEnd play(const std::string& input) {
        return runToEnd("'" RIVERLINE_CLI "' play --data-dir '" + data() + "'", input);
    }

    // The game headless, its script on a pipe.
    std::unique_ptr<CliProcess> startGame(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"--headless", "--data-dir", data()};
        args.insert(args.end(), extra.begin(), extra.end());
        return std::make_unique<CliProcess>(args, RIVERLINE_GAME);
    }

    // The process id the running holder wrote into the lock file (0 when none in time).
    long holder() const {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < giveUp) {
            std::ifstream in(work.file("data/riverline.lock"));
            long pid = 0;
            if (in >> pid && pid > 0) {
                return pid;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return 0;
    }

    // Plays the first move of a two-player game and returns the position after it.
    static std::string playAMove(CliProcess& game) {
        for (const char* line : {"wait-until text Two Players 10", "tap-text Two Players",
                                 "wait 1", "move h2e2", "wait 1", "fen"}) {
            game.send(line);
        }
        return game.readLine().value_or("no answer");
    }

    rl::test::TempDir work{"riverline-sharing"};
};

TEST_F(DataFolderSharing, ASecondStartOnTheFolderIsRefusedAndAKilledHolderBlocksNothing) {
    auto first = startGame({"--script", "-"});
    const std::string moved = playAMove(*first);
    ASSERT_NE(moved.find(" b "), std::string::npos) << moved;
    const long pid = holder();
    ASSERT_GT(pid, 0);

    const ProgramEnd second = game("--frames 5");
    EXPECT_EQ(second.code, 1);
    EXPECT_NE(second.err.find("riverline: another Riverline (process " + std::to_string(pid) +
                              ") is already using the data folder " + data()),
              std::string::npos)
        << second.err;
    const ProgramEnd cli = play("h2e2\nquit\n");
    EXPECT_EQ(cli.code, 1);
    EXPECT_NE(cli.err.find("play: another Riverline"), std::string::npos) << cli.err;

    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
    first->finish();
    EXPECT_EQ(game("--frames 5").code, 0);
    const ProgramEnd after = play("quit\n");
    EXPECT_EQ(after.code, 0) << after.err;
}

// Ctrl-C or SIGTERM under `--script -`: the run ends at once, the game on screen is saved
// as on closing the window, and the exit code is 128 + the signal.
TEST_F(DataFolderSharing, AStopSignalEndsAScriptRunAfterSavingTheGame) {
    for (const int signal : {SIGINT, SIGTERM}) {
        std::filesystem::remove_all(data());
        auto running = startGame({"--script", "-"});
        const std::string moved = playAMove(*running);
        const long pid = holder();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::kill(static_cast<pid_t>(pid), signal), 0);
        EXPECT_EQ(running->finish(), 128 + signal) << signal;
        EXPECT_NE(running->errorText().find("the script was interrupted by SIG"), std::string::npos)
            << running->errorText();

        auto next = startGame({"--script", "-"});
        for (const char* line : {"wait-until text Two Players 10", "tap-text Two Players",
                                 "wait 2", "fen", "quit"}) {
            next->send(line);
        }
        EXPECT_EQ(next->readLine().value_or("no answer"), moved) << signal;
        EXPECT_EQ(next->finish(), 0);
    }
}

// A script file in a long wait and a headless run without a script end on a stop signal
// too: the script with 128 + the signal, the plain run with 0.
TEST_F(DataFolderSharing, AStopSignalEndsEveryHeadlessRun) {
    const std::string script = work.write("long.script", "wait-until text Two Players 10\n"
                                                         "tap-text Two Players\n"
                                                         "wait 1\n"
                                                         "fen\n"
                                                         "wait 86400\n");
    auto scripted = startGame({"--script", script});
    ASSERT_TRUE(scripted->readLine().has_value());
    ::kill(static_cast<pid_t>(holder()), SIGTERM);
    EXPECT_EQ(scripted->finish(), 128 + SIGTERM);

    std::filesystem::remove(work.file("data/riverline.lock"));
    auto plain = startGame();
    ::kill(static_cast<pid_t>(holder()), SIGINT);
    EXPECT_EQ(plain->finish(), 0) << plain->errorText();
}

} // namespace
