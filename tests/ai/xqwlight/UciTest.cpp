#include "Commands.h"

#include "TestSupport.h"

#include "game/PieceType.h"

#include <sstream>

using namespace xqwlight;

namespace {

std::vector<std::string> runSession(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    EXPECT_EQ(cli::runUci(in, out), 0);
    std::vector<std::string> lines;
    std::istringstream reply(out.str());
    std::string line;
    while (std::getline(reply, line)) {
        lines.push_back(line);
    }
    return lines;
}

int countPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

std::string bestMove(const std::vector<std::string>& lines) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (it->rfind("bestmove ", 0) == 0) {
            return it->substr(9);
        }
    }
    return "";
}

} // namespace

TEST(XqwlightUci, HandshakeAndOptions) {
    const auto lines = runSession("uci\nisready\nsetoption name Engine value XQWLight\nquit\n");
    EXPECT_EQ(lines.front(), "id name Riverline XQWLight");
    EXPECT_EQ(countPrefix(lines, "option name Engine type combo default XQWLight"), 1);
    EXPECT_EQ(countPrefix(lines, "option name Depth type spin"), 1);
    EXPECT_EQ(countPrefix(lines, "option name Book type check default true"), 1);
    EXPECT_EQ(countPrefix(lines, "uciok"), 1);
    EXPECT_EQ(countPrefix(lines, "readyok"), 1);
    EXPECT_EQ(countPrefix(lines, "info string error"), 0);
}

TEST(XqwlightUci, SearchesAndReportsInfoLines) {
    const auto lines = runSession("setoption name Book value false\n"
                                  "position startpos moves h2e2\ngo depth 3\nisready\n");
    EXPECT_EQ(countPrefix(lines, "info depth 1 score cp "), 1);
    EXPECT_EQ(countPrefix(lines, "info depth 3 score cp "), 1);
    const std::string best = bestMove(lines);
    xqtest::Board board;
    board.play("h2e2");
    EXPECT_TRUE(board.pos.LegalAndSafe(MoveFromIccs(best))) << best;
    std::string info;
    for (const std::string& line : lines) {
        if (line.rfind("info depth", 0) == 0) {
            info = line;
        }
    }
    EXPECT_NE(info.find(" nodes "), std::string::npos);
    EXPECT_NE(info.find(" nps "), std::string::npos);
    EXPECT_NE(info.find(" pv " + best), std::string::npos) << info;
}

TEST(XqwlightUci, BlackToMoveFenFindsBlacksMate) {
    // The mate in two of red's g6g9, turned round: black mates with c3c0.
    const auto lines =
        runSession("position fen 9/5k3/8R/9/9/9/2r4R1/5A3/3pA4/4K4 b - - 0 1\ngo depth 4\n");
    EXPECT_EQ(bestMove(lines), "c3c0");
    EXPECT_EQ(countPrefix(lines, "info string error"), 0);
    const std::string& last = lines[lines.size() - 2];
    EXPECT_NE(last.find(" score mate 2 "), std::string::npos) << last;
}

TEST(XqwlightUci, BadInputIsReportedAndTheLoopGoesOn) {
    const char* const bad[] = {
        "frobnicate",
        "position",
        "position fen",
        "position fen rnbakabnr/9/9 w",
        "position startpos moves h2e2 h2e2",
        "position startpos moves z9z9",
        "position startpos foo",
        "go depth abc",
        "go depth",
        "go sideways 3",
        "setoption name Depth value 0",
        "setoption name Book value maybe",
        "setoption name Engine value NoSuchEngine",
        "setoption name Colour value red",
        "setoption Depth 3",
    };
    for (const char* line : bad) {
        const auto lines = runSession(std::string(line) + "\nisready\n");
        EXPECT_EQ(countPrefix(lines, "info string error"), 1) << line;
        EXPECT_EQ(lines.back(), "readyok") << line;
    }
}

TEST(XqwlightUci, RejectedPositionKeepsThePreviousOne) {
    const auto lines = runSession("setoption name Book value false\n"
                                  "position startpos moves h2e2\n"
                                  "position startpos moves h2e2 h2e2\n"
                                  "go depth 1\n");
    xqtest::Board board;
    board.play("h2e2");
    EXPECT_TRUE(board.pos.LegalAndSafe(MoveFromIccs(bestMove(lines)))) << bestMove(lines);
}

TEST(XqwlightUci, StopAndMovetimeAndClocksAnswer) {
    const char* const sessions[] = {
        "position startpos\ngo infinite\nstop\n",
        "setoption name Book value false\nposition startpos\ngo movetime 30\n",
        "setoption name Book value false\nposition startpos\ngo wtime 600 btime 600\n",
        "position startpos\ngo infinite\nquit\n",
    };
    for (const char* session : sessions) {
        const auto lines = runSession(session);
        ASSERT_EQ(countPrefix(lines, "bestmove "), 1) << session;
        EXPECT_TRUE(xqtest::Board().pos.LegalAndSafe(MoveFromIccs(bestMove(lines)))) << session;
    }
}

TEST(XqwlightUci, NoLegalMoveAnswersNullMove) {
    const auto lines = runSession("position fen 5k3/9/4r4/9/9/R8/9/9/6n2/3AKA3 w\ngo depth 2\n");
    EXPECT_EQ(bestMove(lines), "0000");
}

TEST(XqwlightCliPerft, CountsWithTheEngineRules) {
    // The start position in the game's grid: row 0 is red's back rank.
    FenPosition start;
    for (auto& row : start.cells) {
        row.fill(EMPTY_GRID);
    }
    const int back[9] = {PIECE_XE, PIECE_MA, PIECE_BO, PIECE_XI, PIECE_TUONG,
                         PIECE_XI, PIECE_BO, PIECE_MA, PIECE_XE};
    for (int col = 0; col < 9; ++col) {
        start.cells[0][col] = uniqueTypeOf(back[col], COLOR_RED);
        start.cells[9][col] = uniqueTypeOf(back[col], COLOR_GREEN);
    }
    for (int col : {1, 7}) {
        start.cells[2][col] = uniqueTypeOf(PIECE_PHAO, COLOR_RED);
        start.cells[7][col] = uniqueTypeOf(PIECE_PHAO, COLOR_GREEN);
    }
    for (int col = 0; col < 9; col += 2) {
        start.cells[3][col] = uniqueTypeOf(PIECE_TOT, COLOR_RED);
        start.cells[6][col] = uniqueTypeOf(PIECE_TOT, COLOR_GREEN);
    }
    EXPECT_EQ(cli::perftXqwlight(start, 3), 79666u);
    start.redToMove = false;
    EXPECT_EQ(cli::perftXqwlight(start, 2), 1920u);
    start.cells[4][4] = uniqueTypeOf(PIECE_TUONG, COLOR_RED);
    EXPECT_EQ(cli::perftXqwlight(start, 1), std::nullopt);
}
