/*
 * Runs the record command on small PGN files in a temporary directory and checks the exit code,
 * both output streams and the files written. One two-game RECORD feeds three of the four tests: it
 * is listed in each notation, written out and read back, and used as the valid file beside bad
 * arguments. The remaining test writes its own broken records. The expected final positions are
 * separate constants because they are the same whatever notation the moves are listed in.
 */
#include "CliProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

// `riverline-cli record`, run as a user runs it, on records written as people write them.
using namespace clitest;

namespace {

// The first game has no Format tag and holds WXF moves, a comment and a side variation; the second
// starts from a FEN with black to move and names its notation. In it 前兵 is the pawn on c7 at move
// 2 and, once that pawn has gone to d7, the one on c6 at move 3.
const char* const RECORD = R"PGN([Event "Club championship"]
[Red "Le Van"]
[Black "Tran"]
[Result "1-0"]

{Central cannon against the screen horses.}
1. C2.5 H8+7 2. H2+3 R9.8 (2... C8.6 {the other defence}) 3. R1.2 H2+3 4. P7+1 P7+1
5. R2+6 C8.9 1-0

[Event "Endgame"]
[FEN "4k4/9/2P6/2P6/2P6/9/9/9/9/3K5 b - - 0 1"]
[Format "Chinese"]

1. ... 将５进１ 2. 前兵平六 将５平６ 3. 前兵进一 *
)PGN";

// Binary mode keeps the line ends as they were written. A file that cannot be opened gives an
// empty string, so the tag searches in the caller fail.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// The counters stay at "0 1" although five full moves have been played, and the leading "fen "
// belongs to the printed line.
const char* const FIRST_FINAL =
    "fen r1bakabr1/9/1cn3n1c/p1p1p2Rp/6p2/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB2 w - - 0 1";
// After c7d7 and c6c7 the pawns stand on c7, d7 and c5, hence 2PP5 and 2P6. Black is to move
// because the game began with black's half of move 1.
const char* const SECOND_FINAL = "fen 9/5k3/2PP5/9/2P6/9/9/9/9/3K5 b - - 0 1";

// The output is compared whole, so a tag, a comment or the side variation printed among the moves
// would fail the case.
TEST(RecordProgram, ListsEachGameInTheNotationAskedThenItsFinalPosition) {
    rl::test::TempDir dir;
    const std::string file = dir.write("club.pgn", RECORD);
    const struct {
        const char* notation;
        std::vector<std::string> lines;
    } cases[] = {
        {nullptr,
         {"1. h2e2 h9g7", "2. h0g2 i9h9", "3. i0h0 b9c7", "4. c3c4 g6g5", "5. h0h6 h7i7",
          FIRST_FINAL, "1. ... e9e8", "2. c7d7 e8f8", "3. c6c7", SECOND_FINAL}},
        {"wxf",
         {"1. C2.5 H8+7", "2. H2+3 R9.8", "3. R1.2 H2+3", "4. P7+1 P7+1", "5. R2+6 C8.9",
          FIRST_FINAL, "1. ... K5+1", "2. 1P.6 K5.6", "3. +P+1", SECOND_FINAL}},
        {"chinese",
         {"1. 炮二平五 马８进７", "2. 马二进三 车９平８", "3. 车一平二 马２进３",
          "4. 兵七进一 卒７进１", "5. 车二进六 炮８平９", FIRST_FINAL, "1. ... 将５进１",
          "2. 前兵平六 将５平６", "3. 前兵进一", SECOND_FINAL}},
        {"vietnamese",
         {"1. P2-5 M8.7", "2. M2.3 X9-8", "3. X1-2 M2.3", "4. B7.1 B7.1", "5. X2.6 P8-9",
          FIRST_FINAL, "1. ... Tg5.1", "2. Bt-6 Tg5-6", "3. Bt.1", SECOND_FINAL}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"record", file};
        // A std::string cannot be built from a null pointer, so the null case leaves the option
        // out, and that is how the default notation gets tested.
        if (c.notation) {
            args.insert(args.end(), {"--notation", c.notation});
        }
        const CliRun run = runCli(args);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, c.lines) << (c.notation ? c.notation : "default");
        EXPECT_EQ(run.err, "");
    }
}

// Both listings are made without --notation, so they share the default form and can be compared
// line for line, whatever notation the file between them holds.
TEST(RecordProgram, WritesThePgnInTheNotationAndReadsItBackTheSame) {
    rl::test::TempDir dir;
    const std::string file = dir.write("club.pgn", RECORD);
    const CliRun original = runCli({"record", file});
    ASSERT_EQ(original.code, 0) << original.err;
    for (const char* notation : {"iccs", "wxf", "chinese", "vietnamese"}) {
        const std::string out = dir.file(std::string("out-") + notation + ".pgn");
        const CliRun written = runCli({"record", file, "--notation", notation, "--pgn", out});
        ASSERT_EQ(written.code, 0) << written.err;
        const std::string text = slurp(out);
        EXPECT_NE(text.find("[Event \"Club championship\"]"), std::string::npos) << text;
        EXPECT_NE(text.find("[FEN \"4k4/9/2P6/2P6/2P6/9/9/9/9/3K5 b - - 0 1\"]"), std::string::npos);
        // The line break matters: the Result tag has a quote after 1-0, so this matches the result
        // that closes the move text and not the tag.
        EXPECT_NE(text.find("1-0\n"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(out + ".tmp"));
        // Read again without saying the notation: the Format tag names it.
        const CliRun again = runCli({"record", out});
        EXPECT_EQ(again.code, 0) << notation << ": " << again.err;
        EXPECT_EQ(again.out, original.out) << notation;
    }
}

// The first record has a good game before the bad one, and the output must still be empty, so
// nothing may be printed until the whole file has been read. Its second H8+7 is illegal because
// that horse already stands on file 7.
TEST(RecordProgram, ABadRecordExitsTwoNamingTheGameAndTheMoveAndWritesNothing) {
    rl::test::TempDir dir;
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"[Event \"a\"]\n1. C2.5 H8+7 *\n\n[Event \"b\"]\n[Format \"WXF\"]\n1. C2.5 H8+7 2. H2+3 H8+7 *\n",
         "game 2: move 2 (black): 'H8+7' is not a legal move for black here"},
        {"[Format \"Chinese\"]\n1. 炮二平五 马８进７ 2. 炮五进四 马二进四 *\n",
         "game 1: move 2 (black): '马二进四' is not a legal move for black here"},
        {"1. C2.5 {a comment never closed\n", "game 1: a comment that is never closed (line 1)"},
        {"[FEN \"4k4/9/9/9/9/9/9/9/9/4K4 w\"]\n*\n",
         "game 1: bad FEN tag: black is in check but not to move"},
        {"", "holds no game"},
    };
    for (const auto& c : cases) {
        const std::string file = dir.write("bad.pgn", c.text);
        const std::string out = dir.file("never.pgn");
        const CliRun run = runCli({"record", file, "--pgn", out});
        EXPECT_EQ(run.code, 2) << c.text;
        EXPECT_TRUE(run.out.empty()) << c.text;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.text << "\n -> " << run.err;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// Exit code 2 covers wrong arguments and input that cannot be read; code 1 is for a valid request
// whose output file cannot be written.
TEST(RecordProgram, RefusesBadArgumentsAndReportsAnUnwritableOutput) {
    rl::test::TempDir dir;
    const std::string file = dir.write("club.pgn", RECORD);
    const struct {
        std::vector<std::string> args;
        int code;
        const char* message;
    } cases[] = {
        {{"record"}, 2, "usage: riverline-cli record FILE.pgn"},
        {{"record", file, "--notation", "san"}, 2, "unknown notation 'san'"},
        {{"record", file, "--notation"}, 2, "usage: riverline-cli record"},
        {{"record", dir.file("missing.pgn")}, 2, "cannot read"},
        {{"record", dir.path()}, 2, "not a file"},
        {{"record", file, "--pgn", dir.file("no/such/folder/out.pgn")}, 1, "cannot write"},
    };
    for (const auto& c : cases) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}
