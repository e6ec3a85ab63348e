// `riverline-cli play` end to end: a game typed on standard input, saved at quit and
// resumed by the next run with the same settings.
#include "Commands.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct PlayRun {
    int code;
    std::string out;
    std::string err;
};

PlayRun play(const std::vector<std::string>& options, const std::string& input) {
    cli::Args args{"play"};
    args.insert(args.end(), options.begin(), options.end());
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::runPlay(args, in, out, err);
    return {code, out.str(), err.str()};
}

TEST(PlayCommandTest, AGameIsPlayedSavedAndResumed) {
    rl::test::TempDir dir("riverline-play");
    const std::vector<std::string> options{"--data-dir", dir.path(), "--level", "0"};
    const PlayRun first = play(options, "h2e2\nh2h3\ne2\nquit\n");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("computer: "), std::string::npos);
    EXPECT_NE(first.out.find("illegal move: h2h3"), std::string::npos);
    EXPECT_NE(first.out.find("not a move: 'e2'"), std::string::npos);
    EXPECT_NE(first.out.find("game saved"), std::string::npos);

    // End of input also saves; the game goes on where it stopped.
    const PlayRun second = play(options, "h0g2\n");
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_NE(second.out.find("resumed a saved game of 2 moves"), std::string::npos);

    const PlayRun third = play(options, "undo\nundo\nquit\n");
    EXPECT_NE(third.out.find("resumed a saved game of 4 moves"), std::string::npos);
    EXPECT_NE(third.out.find("nothing to undo"), std::string::npos);
}

TEST(PlayCommandTest, BadOptionsAreRefused) {
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--level", "9"}, {"--engine", "other"}, {"--colour"}}) {
        EXPECT_EQ(play(options, "").code, 2);
    }
}

} // namespace
