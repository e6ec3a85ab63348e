#include "CliProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

// riverline-cli uci as a match runner or a GUI drives it: the built program on pipes.
using namespace clitest;

namespace {

const char* const ENGINES[] = {"XQWLight", "HaQiKiD"};
constexpr auto SEARCH_PATIENCE = 30s;

int countPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

std::string bestMoveOf(const std::vector<std::string>& lines) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (it->rfind("bestmove ", 0) == 0) {
            return it->substr(9);
        }
    }
    return "";
}

std::string lastInfo(const std::vector<std::string>& lines) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (it->rfind("info depth ", 0) == 0) {
            return *it;
        }
    }
    return "";
}

// Whether move is legal after fen ("startpos" or a FEN) and the moves played from it.
bool legalAfter(const std::string& fen, const std::string& moves, const std::string& move) {
    xqtest::Board board;
    if (fen != "startpos" && !xqwlight::SetupFen(board.pos, fen)) {
        return false;
    }
    board.play(moves);
    const int mv = xqwlight::MoveFromIccs(move);
    return mv != 0 && board.pos.LegalAndSafe(mv) != 0;
}

std::string positionCommand(const std::string& fen, const std::string& moves) {
    std::string command = fen == "startpos" ? "position startpos" : "position fen " + fen;
    return moves.empty() ? command : command + " moves " + moves;
}

// A session that waits for each search's bestmove before the next command, as a GUI does.
struct UciSession {
    CliProcess process{{"uci"}};

    std::vector<std::string> ask(const std::string& command, const std::string& until) {
        process.send(command);
        return process.readUntil(until, SEARCH_PATIENCE);
    }
    void engine(const std::string& name) {
        process.send("setoption name Engine value " + name);
        process.send("setoption name Book value false");
    }
    std::vector<std::string> search(const std::string& go) { return ask(go, "bestmove "); }
};

} // namespace

TEST(UciProgram, OffersBothEnginesAndItsOptions) {
    CliRun run = runCli({"uci"}, "uci\nisready\nquit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto& lines = run.out;
    EXPECT_EQ(lines.front(), "id name Riverline XQWLight");
    EXPECT_EQ(countPrefix(lines, "option name Engine type combo default XQWLight var XQWLight "
                                 "var HaQiKiD"),
              1)
        << run.text();
    EXPECT_EQ(countPrefix(lines, "option name Depth type spin"), 1);
    EXPECT_EQ(countPrefix(lines, "option name Book type check default true"), 1);
    EXPECT_EQ(countPrefix(lines, "option name BookFile type string default "), 1);
    EXPECT_EQ(countPrefix(lines, "uciok"), 1);
    EXPECT_EQ(countPrefix(lines, "readyok"), 1);
    EXPECT_EQ(countPrefix(lines, "info string error"), 0) << run.text();
    EXPECT_EQ(run.err, "");
}

TEST(UciProgram, EachEngineAnswersALegalMoveForEitherSide) {
    struct Case {
        const char* fen;
        const char* moves;
    };
    const Case cases[] = {
        {"startpos", ""},
        {"startpos", "h2e2"},
        {"startpos", "h2e2 h9g7 h0g2"},
        {"r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w - - 0 1", ""},
        {"2ba1a2P/1r1k5/3P2R2/1c3c2p/P6C1/P1B2RN2/3C2p2/p1nN1Ar1B/1pp1AKn2/9 b - - 0 1", ""},
        {"9/5k3/8R/9/9/9/2r4R1/5A3/3pA4/4K4 b - - 0 1", ""},
    };
    UciSession session;
    for (const char* name : ENGINES) {
        session.engine(name);
        for (const Case& c : cases) {
            session.process.send(positionCommand(c.fen, c.moves));
            const auto lines = session.search("go depth 3");
            const std::string best = bestMoveOf(lines);
            EXPECT_TRUE(legalAfter(c.fen, c.moves, best))
                << name << " " << c.fen << " " << c.moves << " -> " << best;
            EXPECT_EQ(countPrefix(lines, "info string error"), 0) << name << " " << c.fen;
        }
    }
}

TEST(UciProgram, MovetimeIsKeptWithinAFewMilliseconds) {
    // A generous bound (the exact figures are in the benchmark): the answer comes after
    // about 300 ms, never after the half again that the root-only clock check allowed.
    const std::string middlegame = "h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 b0c2 a9b9 a0b0 g6g5 g3g4 c6c5";
    UciSession session;
    for (const char* name : ENGINES) {
        session.engine(name);
        session.process.send(positionCommand("startpos", middlegame));
        session.ask("isready", "readyok");
        const auto start = std::chrono::steady_clock::now();
        const auto lines = session.search("go movetime 300");
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
        EXPECT_LT(took, 300 + 150) << name;
        EXPECT_TRUE(legalAfter("startpos", middlegame, bestMoveOf(lines))) << name;
    }
}

TEST(UciProgram, ClockFieldsOfAnySizeAnswerAMove) {
    const char* const gos[] = {
        "go wtime 600 btime 600",
        "go wtime 1000 btime 1000 winc 100 binc 100 movestogo 5",
        "go wtime -50 btime -50",
        "go wtime 0 btime 0 movestogo 0",
        "go wtime 9223372036854775807 btime 9223372036854775807 winc 9223372036854775807 "
        "binc 9223372036854775807 movestogo 9223372036854775807 movetime 100",
        "go wtime 99999999999999999999999 btime 1 winc 99999999999999999999 movestogo 1 "
        "movetime 50",
    };
    UciSession session;
    for (const char* name : ENGINES) {
        session.engine(name);
        for (const char* go : gos) {
            session.process.send("position startpos moves h2e2");
            const auto lines = session.search(go);
            EXPECT_TRUE(legalAfter("startpos", "h2e2", bestMoveOf(lines))) << name << " " << go;
            EXPECT_EQ(countPrefix(lines, "info string error"), 0) << name << " " << go;
        }
    }
    EXPECT_EQ(session.process.finish(), 0) << session.process.errorText();
}

TEST(UciProgram, GoThenStopAlwaysAnswersALegalMove) {
    struct Case {
        const char* fen;
        const char* moves;
    };
    const Case cases[] = {
        {"2ba1a2P/1r1k5/3P2R2/1c3c2p/P6C1/P1B2RN2/3C2p2/p1nN1Ar1B/1pp1AKn2/9 b - - 0 1", ""},
        {"startpos", "h2e2"},
        {"startpos", ""},
    };
    constexpr int ROUNDS = 50; // per engine and position: 300 searches in all
    UciSession session;
    int answered = 0;
    for (const char* name : ENGINES) {
        session.engine(name);
        for (const Case& c : cases) {
            for (int round = 0; round < ROUNDS; ++round) {
                session.process.send(positionCommand(c.fen, c.moves));
                session.process.send(round % 2 == 0 ? "go depth 63" : "go infinite");
                const auto lines = session.search("stop");
                const std::string best = bestMoveOf(lines);
                ASSERT_TRUE(legalAfter(c.fen, c.moves, best))
                    << name << " " << c.fen << " round " << round << " -> '" << best << "'";
                ++answered;
            }
        }
    }
    EXPECT_EQ(answered, 2 * 3 * ROUNDS);
}

TEST(UciProgram, EndOfInputEndsEveryKindOfSearch) {
    for (const char* name : ENGINES) {
        for (const char* go : {"go depth 63", "go infinite", "go movetime 100000",
                               "go wtime 10000000 btime 10000000"}) {
            const auto start = std::chrono::steady_clock::now();
            CliRun run = runCli({"uci"}, std::string("setoption name Engine value ") + name +
                                             "\nposition startpos moves h2e2\n" + go + "\n");
            const auto took = std::chrono::steady_clock::now() - start;
            EXPECT_EQ(run.code, 0) << name << " " << go;
            EXPECT_LT(took, 10s) << name << " " << go;
            EXPECT_TRUE(legalAfter("startpos", "h2e2", bestMoveOf(run.out))) << name << " " << go;
        }
    }
}

TEST(UciProgram, AnEngineSwitchKeepsThePosition) {
    for (const char* from : ENGINES) {
        for (const char* to : ENGINES) {
            UciSession session;
            session.engine(from);
            session.process.send("position startpos moves h2e2");
            session.engine(to);
            const auto lines = session.search("go depth 3");
            EXPECT_TRUE(legalAfter("startpos", "h2e2", bestMoveOf(lines)))
                << from << " -> " << to << ": " << bestMoveOf(lines);
        }
    }
}

TEST(UciProgram, MateScoresCountMoves) {
    struct Case {
        const char* fen;
        int mateIn;
        const char* firstMove; // the only mating move, or "" when there are several
    };
    const Case cases[] = {
        {"3k5/R8/9/9/9/9/9/9/9/4K3R w - - 0 1", 1, "i0i9"},
        {"4k3r/9/9/9/9/9/9/9/r8/3K5 b - - 0 1", 1, "i9i0"},
        {"1nba1a1nr/1R7/1Cc1bk3/r5p1p/p1p6/9/P1P1P1P1P/N3C4/9/2BAKABR1 w - - 5 10", 2, "h0h7"},
        {"9/5k3/8R/9/9/9/2r4R1/5A3/3pA4/4K4 b - - 0 1", 2, "c3c0"},
        {"5k3/9/9/9/9/9/9/4N4/9/R3K4 w - - 0 1", 3, ""}, // a0a9 and e2f4 both mate
        {"3ak4/9/9/9/9/9/9/9/9/R2K4R w - - 0 1", 3, "i0i9"},
    };
    UciSession session;
    for (const char* name : ENGINES) {
        session.engine(name);
        for (const Case& c : cases) {
            session.process.send(positionCommand(c.fen, ""));
            const auto lines = session.search("go depth 9");
            const std::string info = lastInfo(lines);
            EXPECT_NE(info.find(" score mate " + std::to_string(c.mateIn) + " "), std::string::npos)
                << name << " " << c.fen << ": " << info;
            if (*c.firstMove != '\0') {
                EXPECT_EQ(bestMoveOf(lines), c.firstMove) << name << " " << c.fen;
            }
            EXPECT_TRUE(legalAfter(c.fen, "", bestMoveOf(lines))) << name << " " << c.fen;
        }
    }
}

TEST(UciProgram, OnlyFinishedIterationsAreReported) {
    // Each reported depth appears once, in order, and a stopped search reports no depth
    // it did not finish: the depths are 1, 2, ... without a gap.
    for (const char* name : ENGINES) {
        UciSession session;
        session.engine(name);
        session.process.send("position startpos moves h2e2 h9g7 h0g2 i9h9");
        session.process.send("go infinite");
        // Stop once the first iteration has been reported (a slow, instrumented build may
        // take a while to get there), and a little later, in the middle of another one.
        std::vector<std::string> lines = session.process.readUntil("info depth ", SEARCH_PATIENCE);
        std::this_thread::sleep_for(200ms);
        const auto rest = session.search("stop");
        lines.insert(lines.end(), rest.begin(), rest.end());
        int expected = 1;
        for (const std::string& line : lines) {
            if (line.rfind("info depth ", 0) == 0) {
                EXPECT_EQ(std::stoi(line.substr(11)), expected) << name << ": " << line;
                ++expected;
            }
        }
        EXPECT_GE(expected, 2) << name;
    }
}

TEST(UciProgram, BadInputIsReportedAndTheLoopGoesOn) {
    const char* const bad[] = {
        "frobnicate",
        "position",
        "position fen",
        "position fen rnbakabnr/9/9 w",
        "position startpos moves h2e2 h2e2",
        "position startpos moves z9z9",
        "position startpos foo",
        "position fen 9/1n7/9/9/4p4/9/9/7C1/9/3k1K3 w",
        "position fen 4k4/9/9/9/9/9/9/9/9/4K4 w",
        "go depth abc",
        "go depth",
        "go sideways 3",
        "setoption name Depth value 0",
        "setoption name Book value maybe",
        "setoption name Engine value NoSuchEngine",
        "setoption name Colour value red",
        "setoption Depth 3",
    };
    UciSession session;
    for (const char* line : bad) {
        const auto lines = session.ask(std::string(line) + "\nisready", "readyok");
        EXPECT_EQ(countPrefix(lines, "info string error"), 1) << line;
        EXPECT_EQ(lines.back(), "readyok") << line;
    }
}

TEST(UciProgram, RejectedPositionKeepsThePreviousOne) {
    for (const char* name : ENGINES) {
        UciSession session;
        session.engine(name);
        session.process.send("position startpos moves h2e2");
        session.process.send("position startpos moves h2e2 h2e2");
        session.process.send("position fen 4k4/9/9/9/9/9/9/9/9/4K4 w");
        const auto lines = session.search("go depth 2");
        EXPECT_TRUE(legalAfter("startpos", "h2e2", bestMoveOf(lines))) << name;
    }
}

TEST(UciProgram, NoLegalMoveAnswersNullMove) {
    // Checkmated, and without a move though not in check (a loss in xiangqi too).
    for (const char* fen : {"5k3/9/4r4/9/9/R8/9/9/6n2/3AKA3 w", "3k5/R8/9/9/9/9/9/9/9/4K3R b"}) {
        for (const char* name : ENGINES) {
            UciSession session;
            session.engine(name);
            session.process.send(std::string("position fen ") + fen);
            const auto lines = session.search("go depth 4");
            EXPECT_EQ(bestMoveOf(lines), "0000") << name << " " << fen;
            EXPECT_EQ(countPrefix(lines, "info depth "), 0) << name << " " << fen;
        }
    }
}

TEST(UciProgram, ACopiedBinaryPlaysBookMovesFromTheBookFileOption) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "riverline-copied-cli";
    fs::remove_all(dir);
    fs::create_directories(dir / "elsewhere");
    const fs::path copy = dir / "riverline-cli";
    fs::copy_file(cliPath(), copy);
    const fs::path book = dir / "elsewhere" / "my book.dat";
    fs::copy_file(fs::path(RIVERLINE_ASSET_DIR) / "books" / "BOOK.DAT", book);

    // A missing book is said once; a named book is used from the first move.
    CliProcess process({"uci"}, copy.string());
    process.send("setoption name BookFile value " + (dir / "none.dat").string());
    process.send("go depth 1");
    process.readUntil("bestmove ");
    process.send("go depth 1");
    process.readUntil("bestmove ");
    EXPECT_EQ(countPrefix(process.outputLines(),
                          "info string book not found: " + (dir / "none.dat").string()),
              1);

    process.send("setoption name BookFile value " + book.string());
    std::set<std::string> answers;
    for (int i = 0; i < 8; ++i) {
        process.send("position startpos");
        process.send("go depth 8");
        const auto reply = process.readUntil("bestmove ");
        // A book move comes at once, without a search's info lines.
        EXPECT_EQ(countPrefix(reply, "info depth "), 0) << reply.back();
        answers.insert(bestMoveOf(reply));
    }
    EXPECT_EQ(countPrefix(process.outputLines(), "info string book not found: " + book.string()),
              0);
    for (const std::string& move : answers) {
        EXPECT_TRUE(legalAfter("startpos", "", move)) << move;
    }
    EXPECT_EQ(process.finish(), 0);
}
