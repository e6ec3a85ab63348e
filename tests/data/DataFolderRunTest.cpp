// Both programs run as a user runs them, about where their data goes: a relative data folder
// keeps the game from one run to the next, and a folder that cannot be written is an error
// (`riverline-cli play`: on stderr with a non-zero exit instead of "game saved"; the game: a
// log line).
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace {

struct PlayRun {
    int code = -1;
    std::string out;
    std::string err;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DataFolderRun : public ::testing::Test {
protected:
    // Runs a command line in the work folder, stdout and stderr kept.
    PlayRun runInWork(const std::string& commandLine) {
        const std::string command =
            "cd '" + work.path() + "' && " + commandLine + " > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        PlayRun run;
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = readFile(work.file("out.txt"));
        run.err = readFile(work.file("err.txt"));
        return run;
    }

    // `riverline-cli play` with the input typed on stdin.
    PlayRun play(const std::string& dataDir, const std::string& input) {
        const std::string in = work.write("input.txt", input);
        return runInWork("'" RIVERLINE_CLI "' play --level 0 --data-dir '" + dataDir + "' < '" +
                         in + "'");
    }

    // The game, headless, running a script.
    PlayRun game(const std::string& dataDir, const std::string& script,
                 const std::string& extra = "") {
        const std::string file = work.write("script.txt", script);
        return runInWork("'" RIVERLINE_GAME "' --headless --data-dir '" + dataDir + "' --script '" +
                         file + "' " + extra);
    }

    rl::test::TempDir work{"riverline-play-data"};
};

TEST_F(DataFolderRun, ARelativeDataFolderKeepsThePlayedGameAcrossRuns) {
    const PlayRun first = play("save", "h2e2\nquit\n");
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("game saved"), std::string::npos);
    const PlayRun second = play("save", "quit\n");
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_NE(second.out.find("resumed a saved game of 2 moves"), std::string::npos) << second.out;
    const PlayRun third = play("./save/", "quit\n");
    EXPECT_NE(third.out.find("resumed a saved game of 2 moves"), std::string::npos) << third.out;
    EXPECT_FALSE(std::filesystem::exists(work.file("save/UserDefault.store.corrupt")));
}

TEST_F(DataFolderRun, AnUnwritableDataFolderIsAnErrorNotASave) {
    const std::string file = work.write("plain-file", "not a folder");
    for (const std::string& dataDir : {file, std::string("/proc")}) {
        const PlayRun run = play(dataDir, "h2e2\nquit\n");
        EXPECT_NE(run.code, 0) << dataDir;
        EXPECT_EQ(run.out.find("game saved"), std::string::npos) << dataDir;
        EXPECT_NE(run.err.find("the game was not saved"), std::string::npos) << run.err;
    }
    EXPECT_EQ(readFile(file), "not a folder");
}

const char* const PLAY_TWO_PLAYER_MOVE = "wait-until text Two Players 10\n"
                                         "tap-text Two Players\n"
                                         "wait 2\n"
                                         "move h2e2\n"
                                         "wait 1\n"
                                         "background\n"
                                         "quit\n";

// The game's shell resolves the folder the same way: a two-player game saved on going to
// the background is there at the next start from the same working folder.
TEST_F(DataFolderRun, TheGameKeepsItsSavedGameInARelativeDataFolder) {
    const PlayRun first = game("save", PLAY_TWO_PLAYER_MOVE);
    ASSERT_EQ(first.code, 0) << first.err;
    const PlayRun second = game("save", "wait-until text Two Players 10\n"
                                        "tap-text Two Players\n"
                                        "wait 2\n"
                                        "fen\n");
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(second.out,
              "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 0 1\n");
    EXPECT_FALSE(std::filesystem::exists(work.file("save/UserDefault.store.corrupt")));
}

// A save that cannot be written is no clean end: the game does not crash, the log says the
// document was not saved, the run ends with the reason on stderr and exit code 1.
TEST_F(DataFolderRun, TheGameReportsASaveThatCannotBeWritten) {
    const std::string file = work.write("plain-file", "not a folder");
    const PlayRun run = game(file, PLAY_TWO_PLAYER_MOVE, "--verbose");
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_NE(run.err.find("user data: not saved"), std::string::npos);
    EXPECT_NE(run.err.find("riverline: the game could not be saved: cannot write " + file),
              std::string::npos)
        << run.err;
    EXPECT_EQ(readFile(file), "not a folder");
}

} // namespace
