// `riverline-cli play` run as a user runs it, about where its data goes: a relative data
// folder keeps the game from one run to the next, and a folder that cannot be written is an
// error on stderr with a non-zero exit instead of "game saved".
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

class PlayDataFolder : public ::testing::Test {
protected:
    // Runs the command in the work folder with the input typed on stdin.
    PlayRun play(const std::string& dataDir, const std::string& input) {
        const std::string in = work.write("input.txt", input);
        const std::string command = "cd '" + work.path() +
                                    "' && '" RIVERLINE_CLI "' play --level 0 --data-dir '" +
                                    dataDir + "' < '" + in + "' > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        PlayRun run;
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = readFile(work.file("out.txt"));
        run.err = readFile(work.file("err.txt"));
        return run;
    }

    rl::test::TempDir work{"riverline-play-data"};
};

TEST_F(PlayDataFolder, ARelativeDataFolderKeepsTheGameAcrossRuns) {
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

TEST_F(PlayDataFolder, AnUnwritableDataFolderIsAnErrorNotASave) {
    const std::string file = work.write("plain-file", "not a folder");
    for (const std::string& dataDir : {file, std::string("/proc")}) {
        const PlayRun run = play(dataDir, "h2e2\nquit\n");
        EXPECT_NE(run.code, 0) << dataDir;
        EXPECT_EQ(run.out.find("game saved"), std::string::npos) << dataDir;
        EXPECT_NE(run.err.find("the game was not saved"), std::string::npos) << run.err;
    }
    EXPECT_EQ(readFile(file), "not a folder");
}

} // namespace
