// Leaf counts through riverline-cli's perft command against published and hand-checked
// figures: the reference table, plus the positions the rules were first checked on.
#include "Commands.h"
#include "PerftTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The rows written out here have counts for depths 1 to 4, while a row from the table has six
// entries, some of them possibly empty. checkDepths has to cope with both.
std::vector<PerftRow> referenceRows() {
    std::vector<PerftRow> rows = {
        {"cannon_vs_horse",
         "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w - - 2 2",
         {"35", "1419", "51045", "2061348"}},
        {"middlegame_black",
         "r1bakab1r/9/1cn4c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R b - - 0 1",
         {"42", "1381", "56582", "1922752"}},
        {"cannon_screens",
         "3k5/4a4/4b4/9/2C6/9/9/9/4A4/3AK4 w - - 0 1",
         {"21", "188", "3451", "25461"}},
        {"chariot_check", "4k4/4a4/9/9/9/9/9/9/4r4/4K4 w - - 0 1", {"3", "42", "40", "628"}},
        {"chariot_cannon_endgame",
         "2bak4/4a4/4b4/p3p3p/2p6/6R2/P3P3P/4C4/4A4/2BAK1B2 w - - 0 1",
         {"34", "357", "11717", "127210"}},
    };
    // RIVERLINE_REFERENCE_DIR must be a string literal, since it is joined to the file name at
    // compile time. A table that cannot be opened gives no rows and no error here.
    for (PerftRow& row : readPerftTable(RIVERLINE_REFERENCE_DIR "/perft.tsv")) {
        rows.push_back(std::move(row));
    }
    return rows;
}

// Runs "perft FEN depth" and returns the last line of its output.
std::string perftThroughCli(const std::string& fen, int depth) {
    std::ostringstream out, err;
    const int code = cli::runPerft({"perft", fen, std::to_string(depth)}, out, err);
    // EXPECT and not ASSERT, because ASSERT can be used only in a function that returns void.
    EXPECT_EQ(code, 0) << err.str();
    std::string text = out.str();
    // The final newline has to go first, or the last line found below would be empty.
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    // When one line is left, find_last_of gives npos and npos + 1 wraps to 0, so the whole text is
    // returned.
    return text.substr(text.find_last_of('\n') + 1);
}

// Every known count of the depths, up to maxLeaves leaves per tree.
void checkDepths(int from, int to, unsigned long long maxLeaves = ~0ull) {
    const std::vector<PerftRow> rows = referenceRows();
    // Five rows are built in, so at least 25 must come from the table. Without this check a
    // missing table would go unnoticed.
    ASSERT_GE(rows.size(), 30u);
    for (const PerftRow& row : rows) {
        for (int depth = from; depth <= to && depth <= static_cast<int>(row.counts.size());
             ++depth) {
            const std::string& expected = row.counts[static_cast<std::size_t>(depth - 1)];
            // The test for an empty count must come first, since stoull throws on an empty string.
            if (!expected.empty() && std::stoull(expected) <= maxLeaves) {
                EXPECT_EQ(perftThroughCli(row.fen, depth), expected)
                    << row.id << " depth " << depth;
            }
        }
    }
}

} // namespace

TEST(Perft, ReferenceDepthsOneToThree) {
    checkDepths(1, 3);
}

// A suite name of its own lets a test filter leave the deeper trees out.
TEST(PerftSlow, ReferenceDepthFour) {
    checkDepths(4, 4);
}

// The built-in rows stop at depth 4, so this depth is checked on table rows alone. Larger counts
// are skipped, not failed.
TEST(PerftSlow, ReferenceDepthFiveUpToTwentyMillionLeaves) {
    checkDepths(5, 5, 20'000'000ull);
}

TEST(PerftCommand, DivideAndArguments) {
    std::ostringstream out, err;
    ASSERT_EQ(cli::runPerft({"divide", "startpos", "2"}, out, err), 0) << err.str();
    const std::string text = out.str();
    // Black has 45 replies after h2e2. The replies to the 44 first moves add up to 1920, which is
    // the last line.
    EXPECT_NE(text.find("h2e2: 45\n"), std::string::npos);
    EXPECT_NE(text.find("moves: 44\n1920\n"), std::string::npos);

    struct Case {
        cli::Args args;
        int code;
    };
    // Code 2 answers a missing or bad depth, a --rules without a known name and a bad FEN. The
    // last case shows that --rules itself is accepted.
    const Case cases[] = {
        {{"perft", "startpos"}, 2},
        {{"perft", "startpos", "-1"}, 2},
        {{"perft", "startpos", "two"}, 2},
        {{"perft", "startpos", "1", "--rules"}, 2},
        {{"perft", "startpos", "1", "--rules", "chess"}, 2},
        {{"perft", "9/9 w", "1"}, 2},
        {{"perft", "startpos", "1", "--rules", "board"}, 0},
    };
    for (const Case& c : cases) {
        std::ostringstream o, e;
        EXPECT_EQ(cli::runPerft(c.args, o, e), c.code) << c.args.size();
    }
}

TEST(PerftCommand, MovesAndShow) {
    std::ostringstream out, err;
    ASSERT_EQ(cli::runMoves({"moves", "startpos"}, out, err), 0);
    const std::string moves = out.str();
    // One newline a move, so 44 also means that no header or total is printed.
    EXPECT_EQ(std::count(moves.begin(), moves.end(), '\n'), 44);
    EXPECT_NE(moves.find("h2e2\n"), std::string::npos);
    EXPECT_NE(moves.find("b0c2\n"), std::string::npos);

    std::ostringstream diagram;
    ASSERT_EQ(cli::runShow({"show", "startpos"}, diagram, err), 0);
    EXPECT_NE(diagram.str().find("0  R N B A K A B N R"), std::string::npos);
    EXPECT_NE(diagram.str().find("9  r n b a k a b n r"), std::string::npos);
    std::ostringstream bad;
    // One rank instead of ten is refused, and the message goes to the error stream.
    EXPECT_EQ(cli::runShow({"show", "rnbakabnr w"}, diagram, bad), 2);
    EXPECT_NE(bad.str().find("bad FEN"), std::string::npos);
}
