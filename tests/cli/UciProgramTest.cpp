/*
 * Drives the built program in its uci mode and checks the text it answers. Most tests hold a
 * UciSession, which sends commands and reads up to an awaited line, and run the same cases for
 * both engines; those that need a whole scripted run or a copied binary use runCli or CliProcess
 * directly. Small helpers pick the answer, the last report or a field out of the lines, and
 * legalAfter checks moves on a board inside the test process. A search has to be read up to its
 * bestmove before the next one starts, or the answers would be taken for the wrong position.
 */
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

// These texts are sent as the value of the Engine option, so they must match the names the program
// offers.
const char* const ENGINES[] = {"XQWLight", "HaQiKiD"};
// How long a reply is waited for, not a limit on search speed; tests about timing measure the
// clock themselves.
constexpr auto SEARCH_PATIENCE = 30s;

// rfind with start 0 can match only at the beginning of the line, which makes it a prefix test. A
// prefix ending in a space, such as "info depth ", keeps longer words from counting.
int countPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// Searches from the end, so the latest answer wins when several searches are in the lines. The
// result is everything after the nine characters of "bestmove ", and it is empty when no answer
// came, which the pondering test relies on.
std::string bestMoveOf(const std::vector<std::string>& lines) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (it->rfind("bestmove ", 0) == 0) {
            return it->substr(9);
        }
    }
    return "";
}

// Later reports come from deeper iterations, so the last one carries the final score and line.
// "info string" messages do not match the prefix.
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
    // The same XQWLight rules judge the moves of both engines, independently of the running
    // program. The board is used as constructed for "startpos" and set up only for a real FEN.
    xqtest::Board board;
    if (fen != "startpos" && !xqwlight::SetupFen(board.pos, fen)) {
        return false;
    }
    board.play(moves);
    const int mv = xqwlight::MoveFromIccs(move);
    // A text that converts to 0 is no move and is turned down before the rules are asked, so an
    // empty answer counts as illegal.
    return mv != 0 && board.pos.LegalAndSafe(mv) != 0;
}

// The word "moves" is added only when there are some: "startpos" with "h2e2" gives "position
// startpos moves h2e2", and with an empty list just "position startpos".
std::string positionCommand(const std::string& fen, const std::string& moves) {
    std::string command = fen == "startpos" ? "position startpos" : "position fen " + fen;
    return moves.empty() ? command : command + " moves " + moves;
}

// A session that waits for each search's bestmove before the next command, as a GUI does.
struct UciSession {
    // Each session starts a program of its own, so options and positions last from search to
    // search within a session but do not reach another one.
    CliProcess process{{"uci"}};

    // The command may hold several lines separated by line breaks; the lines read up to the
    // awaited one are returned together.
    std::vector<std::string> ask(const std::string& command, const std::string& until) {
        process.send(command);
        return process.readUntil(until, SEARCH_PATIENCE);
    }
    // The book is switched off so that known openings such as the start position are really
    // searched. No reply is awaited, because the program handles its input in order.
    void engine(const std::string& name) {
        process.send("setoption name Engine value " + name);
        process.send("setoption name Book value false");
    }
    // Also used with "stop" and "ponderhit", since those too are followed by the bestmove of the
    // running search.
    std::vector<std::string> search(const std::string& go) { return ask(go, "bestmove "); }
};

} // namespace

// The three commands are piped in at once. Each option must appear exactly once; the prefixes for
// BookFile and Seed stop before the values that this test leaves open.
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
    EXPECT_EQ(countPrefix(lines, "option name Seed type spin default 0 min 0 max "), 1);
    EXPECT_EQ(countPrefix(lines, "option name Ranks type combo default auto var auto var 0-9 "
                                 "var 1-10"),
              1);
    EXPECT_EQ(countPrefix(lines, "option name UCI_Variant type combo default xiangqi"), 1);
    EXPECT_EQ(countPrefix(lines, "uciok"), 1);
    EXPECT_EQ(countPrefix(lines, "readyok"), 1);
    EXPECT_EQ(countPrefix(lines, "info string error"), 0) << run.text();
    EXPECT_EQ(run.err, "");
}

// Both engines go through all positions in one process, so each position command has to replace
// the board left by the case before it.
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
        // Waiting for readyok first keeps the engine switch and the setting up of the position out
        // of the measured time.
        session.ask("isready", "readyok");
        const auto start = std::chrono::steady_clock::now();
        const auto lines = session.search("go movetime 300");
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
        // The limit is 450 ms for a 300 ms search, measured from outside and so including the
        // pipes.
        EXPECT_LT(took, 300 + 150) << name;
        EXPECT_TRUE(legalAfter("startpos", middlegame, bestMoveOf(lines))) << name;
    }
}

// The values run from negative and zero through 9223372036854775807, the largest signed 64-bit
// number, to figures that do not fit in 64 bits. Black is to move after h2e2, so btime is the
// clock of the side that searches.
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
    // No "quit" has been sent, so this also checks that the program ends normally without one.
    EXPECT_EQ(session.process.finish(), 0) << session.process.errorText();
}

// Nothing is awaited between "go" and "stop", so the stop can arrive before the first iteration is
// done; the answer must be a legal move even then.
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
                // Even rounds use a depth too great to finish, odd rounds a search without any
                // limit, so both kinds have to react to the stop.
                session.process.send(round % 2 == 0 ? "go depth 63" : "go infinite");
                const auto lines = session.search("stop");
                const std::string best = bestMoveOf(lines);
                // Stops the whole test at the first bad answer, because later rounds would be read
                // out of step with their searches.
                ASSERT_TRUE(legalAfter(c.fen, c.moves, best))
                    << name << " " << c.fen << " round " << round << " -> '" << best << "'";
                ++answered;
            }
        }
    }
    // Two engines, three positions and 50 rounds make 300; the 2 and the 3 must follow the tables
    // above when those change.
    EXPECT_EQ(answered, 2 * 3 * ROUNDS);
}

// The scripted input ends right after "go" with neither "stop" nor "quit". A movetime of 100000 ms
// is 100 seconds, so an exit within ten seconds shows that the closed input ended the search.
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

// The position is sent before the second switch and not repeated. After h2e2 black is to move, so
// an engine that had gone back to the start would answer with a red move and fail. The pairs
// include switching to the same engine.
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

// The score counts the winner's moves and not single plies: a mate in 2 is move, reply, move. The
// longest case, mate in 3, takes five plies and so fits within depth 9.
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
            // The space after the number keeps "mate 1" from matching "mate 10". Only the last
            // report is examined, since shallower iterations may not have seen the mate yet.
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
        // Gives the engine time to get into a later iteration, so that the stop interrupts
        // unfinished work.
        std::this_thread::sleep_for(200ms);
        const auto rest = session.search("stop");
        // The first read took the lines up to the depth 1 report, and the second goes on from
        // there; joined, they form the whole sequence.
        lines.insert(lines.end(), rest.begin(), rest.end());
        int expected = 1;
        for (const std::string& line : lines) {
            if (line.rfind("info depth ", 0) == 0) {
                // "info depth " is 11 characters long, and stoi stops at the space after the
                // number.
                EXPECT_EQ(std::stoi(line.substr(11)), expected) << name << ": " << line;
                ++expected;
            }
        }
        // The counter ends one above the last reported depth, so 2 means that at least one
        // iteration was reported.
        EXPECT_GE(expected, 2) << name;
    }
}

// All lines go to one session, so each bad command also proves that the one before it did not end
// the loop. The trailing "isready" marks the end of each reply, and exactly one error line must
// come before it.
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
        "setoption name Seed value -1",
        "setoption name Ranks value 2-11",
        "setoption name UCI_Variant value chess",
        "ponderhit",
        "go searchmoves z9z9 depth 1",
    };
    UciSession session;
    for (const char* line : bad) {
        // A bad "go" still searches (a taken position) and answers; "stop" waits for it.
        const bool go = std::string(line).rfind("go", 0) == 0;
        if (go) {
            // The bad position lines earlier in the list leave nothing to search, so a "go" needs
            // a good position first. Reading up to readyok also clears the replies before the bad
            // line is sent.
            session.ask("position startpos\nisready", "readyok");
        }
        // For a "go" line this sends the line, "stop" and "isready" together. The stop ends a
        // search that was left without a usable limit, so readyok cannot be held up by it.
        const auto lines =
            session.ask(std::string(line) + (go ? "\nstop" : "") + "\nisready", "readyok");
        if (go) {
            EXPECT_TRUE(legalAfter("startpos", "", bestMoveOf(lines))) << line;
        }
        EXPECT_EQ(countPrefix(lines, "info string error"), 1) << line << ": " << lines.front();
        EXPECT_EQ(lines.back(), "readyok") << line;
    }
}

TEST(UciProgram, ARefusedPositionLeavesNothingToSearch) {
    // The whole position line is taken or refused: after a refusal "go" answers the null
    // move and names what was refused, never a move of the position before.
    struct Case {
        const char* line;
        const char* named;
    };
    const Case cases[] = {
        {"position startpos moves h2e2 h2e2", "illegal move h2e2"},
        {"position startpos moves h2e2 z9z9", "illegal move z9z9"},
        {"position fen 4k4/9/9/9/9/9/9/9/9/4K4 w", "bad fen"},
        {"position startpos moves h2e2 h9g7 h0g2 i9h9 i0h0 i9i8", "illegal move i9i8"},
    };
    for (const char* name : ENGINES) {
        UciSession session;
        session.engine(name);
        for (const Case& c : cases) {
            // A good position goes first, so that an engine still holding it would have a move to
            // answer wrongly with.
            session.process.send("position startpos moves h2e2");
            session.process.send(c.line);
            // The second "go" checks that the refusal lasts beyond one answer. The reply to the
            // position line has been read with the first search, so "go" itself must name the
            // refused item again.
            for (const char* go : {"go depth 2", "go movetime 50"}) {
                const auto lines = session.search(go);
                EXPECT_EQ(bestMoveOf(lines), "0000") << name << " " << c.line;
                const bool named = std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
                    return l.rfind("info string error", 0) == 0 && l.find(c.named) != l.npos;
                });
                EXPECT_TRUE(named) << name << " " << c.line << ": " << lines.front();
            }
        }
        // The next position that is taken is searched again.
        session.process.send("position startpos moves h2e2");
        EXPECT_TRUE(legalAfter("startpos", "h2e2", bestMoveOf(session.search("go depth 2"))));
        session.process.send("position startpos moves h2e2 h2e2");
        // Sent without a new position: ucinewgame must clear the refusal and leave the start
        // position, where red is to move.
        session.process.send("ucinewgame");
        EXPECT_TRUE(legalAfter("startpos", "", bestMoveOf(session.search("go depth 2"))));
    }
}

// In the second position the black general on d9 is not attacked, but the chariot on a8 covers d8,
// and on e9 it would face the red general along the open e file. It is the first position of
// MateScoresCountMoves with black to move instead.
TEST(UciProgram, NoLegalMoveAnswersNullMove) {
    // Checkmated, and without a move though not in check (a loss in xiangqi too).
    for (const char* fen : {"5k3/9/4r4/9/9/R8/9/9/6n2/3AKA3 w", "3k5/R8/9/9/9/9/9/9/9/4K3R b"}) {
        for (const char* name : ENGINES) {
            UciSession session;
            session.engine(name);
            session.process.send(std::string("position fen ") + fen);
            const auto lines = session.search("go depth 4");
            EXPECT_EQ(bestMoveOf(lines), "0000") << name << " " << fen;
            // With no move to search there is no iteration to report either.
            EXPECT_EQ(countPrefix(lines, "info depth "), 0) << name << " " << fen;
        }
    }
}

// The session helper is not used here because it would switch the book off. The program runs from
// a copy in a temporary directory, and the books are named by full path.
TEST(UciProgram, ACopiedBinaryPlaysBookMovesFromTheBookFileOption) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "riverline-copied-cli";
    // Clears what an earlier run left behind; copy_file without an overwrite option fails when its
    // target exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "elsewhere");
    const fs::path copy = dir / "riverline-cli";
    fs::copy_file(cliPath(), copy);
    // The space in the file name checks that the option value is taken up to the end of the line
    // and not cut at the first word.
    const fs::path book = dir / "elsewhere" / "my book.dat";
    fs::copy_file(fs::path(RIVERLINE_ASSET_DIR) / "books" / "BOOK.DAT", book);

    // A missing book is said once; a named book is used from the first move.
    CliProcess process({"uci"}, copy.string());
    process.send("setoption name BookFile value " + (dir / "none.dat").string());
    process.send("go depth 1");
    process.readUntil("bestmove ");
    process.send("go depth 1");
    process.readUntil("bestmove ");
    // outputLines covers the process from its start, so the count of one spans both searches
    // above.
    EXPECT_EQ(countPrefix(process.outputLines(),
                          "info string book not found: " + (dir / "none.dat").string()),
              1);

    process.send("setoption name BookFile value " + book.string());
    std::set<std::string> answers;
    // The book may hold several moves for the start position, so the question is asked eight times
    // and the set keeps the different answers.
    for (int i = 0; i < 8; ++i) {
        process.send("position startpos");
        process.send("go depth 8");
        const auto reply = process.readUntil("bestmove ");
        // A book move comes at once, with one info line at depth 0 instead of a search's.
        EXPECT_EQ(countPrefix(reply, "info depth "), 1) << reply.back();
        // Together with the count before it this means that the single report is the depth 0 one,
        // so no iteration of the requested depth 8 was run.
        EXPECT_EQ(countPrefix(reply, "info depth 0 score cp "), 1) << reply.back();
        answers.insert(bestMoveOf(reply));
    }
    EXPECT_EQ(countPrefix(process.outputLines(), "info string book not found: " + book.string()),
              0);
    for (const std::string& move : answers) {
        EXPECT_TRUE(legalAfter("startpos", "", move)) << move;
    }
    EXPECT_EQ(process.finish(), 0);
}

namespace {

// Positions where a search ends early on its own: a mate found at low depth, one legal
// move, no legal move.
const char* const EARLY_END_FENS[] = {
    "3ak4/3Pa4/4Pc3/4R4/9/9/9/9/4A4/c1BA1K3 w - - 45 87",
    "2b6/9/3k5/3N5/6bN1/9/9/4p4/3K5/5n3 w - - 0 87",
    "5k3/9/4r4/9/9/R8/9/9/6n2/3AKA3 w",
};

// A move in ranks 1-10 ("h3e3", "a10a9") as ICCS; "" when it is not one.
std::string iccsFromOneBased(const std::string& text) {
    // Each pass reads a file letter and a rank and writes the rank one lower: "h3e3" becomes
    // "h2e2" and "a10a9" becomes "a9a8".
    std::string iccs;
    std::size_t i = 0;
    for (int square = 0; square < 2; ++square) {
        if (i + 1 >= text.size() || text[i] < 'a' || text[i] > 'i') {
            return "";
        }
        iccs += text[i++];
        std::size_t used = 0;
        // Two characters are taken only for a 1 followed by 0, the one rank with two digits. stoi
        // reports in used how many it read, and that moves i to the next square.
        const int rank = std::stoi(text.substr(i, text[i] == '1' && i + 1 < text.size() &&
                                                           text[i + 1] == '0'
                                                       ? 2
                                                       : 1),
                                   &used);
        // A rank 0 exists only in the 0-9 dialect, so a move containing it is rejected here.
        if (rank < 1 || rank > 10) {
            return "";
        }
        iccs += static_cast<char>('0' + rank - 1);
        i += used;
    }
    // Anything left over after the second square makes the text no move.
    return i == text.size() ? iccs : "";
}

// The spaces around pv keep it from matching inside a longer word. Every word after it is taken as
// a move, so pv has to be the last field of the line.
std::vector<std::string> pvOf(const std::string& info) {
    std::vector<std::string> moves;
    const std::size_t at = info.find(" pv ");
    if (at != std::string::npos) {
        std::istringstream in(info.substr(at + 4));
        for (std::string m; in >> m;) {
            moves.push_back(m);
        }
    }
    return moves;
}

// The added 2 skips the spaces on both sides of the name, and stoll stops after the number. For "
// nodes 20480 time" the result is 20480; a missing field gives -1.
long long fieldOf(const std::string& info, const std::string& name) {
    const std::size_t at = info.find(" " + name + " ");
    return at == std::string::npos ? -1 : std::stoll(info.substr(at + name.size() + 2));
}

} // namespace

// The searchmoves case names h0g2, but h0 is empty in all three positions, so the restriction fits
// no move and the usual answer is still expected.
TEST(UciProgram, InfiniteAndPonderingSearchesAnswerOnlyWhenReleased) {
    for (const char* name : ENGINES) {
        UciSession session;
        session.engine(name);
        for (const char* fen : EARLY_END_FENS) {
            for (const char* go : {"go infinite", "go ponder", "go ponder wtime 60000 btime 60000",
                                   "go infinite searchmoves h0g2"}) {
                session.process.send(std::string("position fen ") + fen);
                session.process.send(go);
                // Nothing left to search, and still no answer before the release.
                const auto early = session.process.readUntil("bestmove ", 400ms);
                ASSERT_EQ(bestMoveOf(early), "") << name << " " << fen << " " << go;
                const bool ponder = std::string(go).find("ponder") != std::string::npos;
                // Each kind has its own release: "ponderhit" turns pondering into a normal search,
                // while an infinite search needs "stop".
                const auto lines = session.search(ponder ? "ponderhit" : "stop");
                const std::string best = bestMoveOf(lines);
                // Compares pointers, not text. That works because fen is a copy of the array
                // element; the third position is the one without a legal move.
                if (fen == EARLY_END_FENS[2]) {
                    EXPECT_EQ(best, "0000") << name << " " << go;
                } else {
                    EXPECT_TRUE(legalAfter(fen, "", best)) << name << " " << fen << " " << go;
                }
            }
        }
        // A pondering search that goes on after ponderhit keeps to the clock from then.
        session.process.send("position startpos moves h2e2 h9g7");
        session.process.send("go ponder wtime 3000 btime 3000");
        std::this_thread::sleep_for(300ms);
        session.process.send("ponderhit");
        // The time is taken from ponderhit, so the 300 ms of pondering are not counted. The bound
        // of 1500 ms is half of the mover's 3000 ms clock.
        const auto start = std::chrono::steady_clock::now();
        const auto lines = session.process.readUntil("bestmove ", SEARCH_PATIENCE);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms) << name;
        EXPECT_TRUE(legalAfter("startpos", "h2e2 h9g7", bestMoveOf(lines))) << name;
    }
}

// Unreadable moves in searchmoves are dropped and the rest still apply; if none is left, as with
// z9z9 alone, the search is unrestricted and the allowed set is empty.
TEST(UciProgram, SearchmovesNodesAndMateLimitTheSearch) {
    struct Case {
        const char* fen;
        const char* go;
        std::set<std::string> allowed; // the answer is one of these; empty: any legal move
    };
    const Case cases[] = {
        {"startpos", "go depth 4 searchmoves h0g2 b0c2", {"h0g2", "b0c2"}},
        {"startpos", "go searchmoves a3a4 movetime 100", {"a3a4"}},
        {"startpos", "go depth 3 searchmoves z9z9 a3a4 h2h9", {"a3a4", "h2h9"}},
        {"startpos", "go depth 2 searchmoves z9z9", {}},
        {"3ak4/9/9/9/9/9/9/9/9/R2K4R w - - 0 1", "go mate 3", {"i0i9"}},
        {"startpos", "go nodes 20000", {}},
    };
    for (const char* name : ENGINES) {
        UciSession session;
        session.engine(name);
        for (const Case& c : cases) {
            session.process.send(positionCommand(c.fen, ""));
            const auto lines = session.search(c.go);
            const std::string best = bestMoveOf(lines);
            EXPECT_TRUE(legalAfter(c.fen, "", best)) << name << " " << c.go << ": " << best;
            if (!c.allowed.empty()) {
                EXPECT_EQ(c.allowed.count(best), 1u) << name << " " << c.go << ": " << best;
            }
            for (const std::string& line : lines) {
                if (line.rfind("info depth ", 0) == 0 && !c.allowed.empty()) {
                    // Every report has to begin with an allowed move, not just the final answer,
                    // so the restriction must hold from the first iteration on.
                    EXPECT_EQ(c.allowed.count(pvOf(line).front()), 1u) << name << ": " << line;
                }
                if (line.rfind("info depth ", 0) == 0 && std::string(c.go) == "go nodes 20000") {
                    // The limit is looked at every few thousand nodes.
                    EXPECT_LE(fieldOf(line, "nodes"), 20000 + 4096) << name << ": " << line;
                }
            }
        }
        // The table above checks only the move for "go mate 3"; this repeats the search to check
        // the reported score.
        session.process.send(positionCommand("3ak4/9/9/9/9/9/9/9/9/R2K4R w - - 0 1", ""));
        EXPECT_NE(lastInfo(session.search("go mate 3")).find(" score mate 3 "), std::string::npos)
            << name;
    }
}

TEST(UciProgram, ForcedAndBookMovesComeAtOnceWithAnInfoLine) {
    // One legal reply on a long clock: answered at once, with its score and move.
    const char* const forced = "2b6/9/3k5/3N5/6bN1/9/9/4p4/3K5/5n3 w - - 0 87";
    for (const char* name : ENGINES) {
        UciSession session;
        session.engine(name);
        session.process.send(std::string("position fen ") + forced);
        // Makes sure the position has been handled before the clock starts, so that only the
        // answer is timed.
        session.ask("isready", "readyok");
        const auto start = std::chrono::steady_clock::now();
        const auto lines = session.search("go wtime 60000 btime 60000 winc 1000 binc 1000");
        EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms) << name; // the share: over 1 s
        const std::string best = bestMoveOf(lines);
        EXPECT_TRUE(legalAfter(forced, "", best)) << name;
        const std::string info = lastInfo(lines);
        // A missing report gives -1 and passes here; the score check that follows is the one that
        // fails then.
        EXPECT_LE(fieldOf(info, "depth"), 1) << name << ": " << info;
        EXPECT_NE(info.find(" score "), std::string::npos) << name << ": " << info;
        // The line must hold the forced move and nothing after it.
        EXPECT_EQ(pvOf(info), std::vector<std::string>{best}) << name << ": " << info;
    }
}

TEST(UciProgram, TheRepetitionBanIsNoMate) {
    // XQWLight scores a line its opponent may not repeat near a mate; no mate exists here.
    UciSession session;
    session.engine("XQWLight");
    for (const char* fen : {"9/9/3k5/2N6/9/9/9/3A5/3pnp3/4K4 w - - 8 119"}) {
        session.process.send(std::string("position fen ") + fen);
        const auto lines = session.search("go depth 11");
        // One report for each depth from 1 to 11 shows that the search went through to the full
        // depth.
        EXPECT_EQ(countPrefix(lines, "info depth "), 11);
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find("score mate"), std::string::npos) << line;
        }
        EXPECT_TRUE(legalAfter(fen, "", bestMoveOf(lines)));
    }
}

// With the default setting the dialect is found from the moves: h3 is empty at the start in ranks
// 0-9 but holds a cannon in ranks 1-10, so h3e3 can be read in one way only. With the dialect
// fixed by the option, the same text can be refused.
TEST(UciProgram, RanksAreReadAndWrittenInTheClientsDialect) {
    struct Case {
        const char* setup; // options before the position
        const char* moves; // as the client writes them
        bool oneBased;     // the dialect the answer must be in; refused when moves is bad
        bool refused;
    };
    const Case cases[] = {
        {"", "h3e3", true, false},                       // reads only with ranks 1-10
        {"", "h3e3 h10g8", true, false},                 // a rank 10
        {"", "h2e2 h9g7", false, false},                 // reads only with ranks 0-9
        {"setoption name Ranks value 1-10", "h3e3 h10g8 h1g3", true, false},
        {"setoption name Ranks value 0-9", "h3e3", false, true},
        {"setoption name Ranks value 1-10", "h2e2", true, true},
    };
    for (const char* name : ENGINES) {
        for (const Case& c : cases) {
            // A new session for each case keeps the Ranks option and a dialect found earlier from
            // reaching the next case.
            UciSession session;
            session.engine(name);
            if (*c.setup != '\0') {
                session.process.send(c.setup);
            }
            session.process.send(std::string("position startpos moves ") + c.moves);
            const auto lines = session.search("go depth 3");
            const std::string best = bestMoveOf(lines);
            if (c.refused) {
                EXPECT_EQ(best, "0000") << name << " " << c.setup << " " << c.moves;
                continue;
            }
            std::string played;
            std::istringstream in(c.moves);
            for (std::string m; in >> m;) {
                // The rules board reads ranks 0-9, so the client's moves are converted first:
                // "h3e3 h10g8" becomes "h2e2 h9g7".
                played += (played.empty() ? "" : " ") + (c.oneBased ? iccsFromOneBased(m) : m);
            }
            const std::string iccs = c.oneBased ? iccsFromOneBased(best) : best;
            EXPECT_TRUE(legalAfter("startpos", played, iccs))
                << name << " " << c.moves << " -> " << best;
            // The reported line must use the same dialect as the answer.
            for (const std::string& m : pvOf(lastInfo(lines))) {
                EXPECT_FALSE((c.oneBased ? iccsFromOneBased(m) : m).empty()) << m;
            }
        }
    }
}

// Seed is not set, so its default of 0 applies. Agreement within a process shows that the first
// search leaves nothing behind that changes the second; agreement between processes shows that
// nothing depends on the single run.
TEST(UciProgram, SeedZeroRepeatsEverySearch) {
    // Fresh processes, and the same search twice in one: the same lines every time.
    for (const char* name : ENGINES) {
        std::set<std::string> answers;
        for (int run = 0; run < 4; ++run) {
            UciSession session;
            session.engine(name);
            std::string searches[2];
            for (std::string& search : searches) {
                session.process.send("position startpos moves h2e2 h9g7");
                for (const std::string& line : session.search("go depth 5")) {
                    // The scores, node counts and moves; not the times.
                    const std::size_t pv = line.find(" pv ");
                    // Keeps the text before nps and adds the moves from pv on, which cuts out the
                    // fields between them that depend on speed. Lines without nps, such as
                    // bestmove, are kept whole.
                    search += line.substr(0, line.find(" nps ")) +
                              (pv == std::string::npos ? "" : line.substr(pv)) + "\n";
                }
            }
            EXPECT_EQ(searches[0], searches[1]) << name;
            answers.insert(searches[0]);
        }
        // A set holds equal texts once, so four identical runs leave a single entry.
        EXPECT_EQ(answers.size(), 1u) << name;
    }
}
