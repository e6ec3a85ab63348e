/*
 * Holds one side of an xboard dialogue with the built program, first in scripted and interactive
 * sessions and then in whole games against another engine. XboardSession does the handshake, and
 * its ask sends a command and returns the lines read up to an awaited one. moveOf takes the move
 * out of the last of those lines, and legalAfter judges it by replaying the game on the tests' own
 * board. Replies are therefore held to the rules rather than to a fixed move, except where the
 * position has a mate in one. A ping sent behind a command marks the end of its replies, so a test
 * can count them.
 */
#include "CliProcess.h"
#include "TestSupport.h"
#include "XboardReferee.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <unistd.h>

// riverline-cli xboard as XBoard and a match referee drive it: the built program on pipes.
using namespace clitest;

namespace {

const char* const ENGINES[] = {"XQWLight", "HaQiKiD"};
// Only bounds a wait for output that may not come; tests that care about speed measure it
// themselves against much tighter limits.
constexpr auto PATIENCE = 30s;

// False also means that the position could not be set up or that an earlier move of the game was
// itself illegal, so a wrong history fails the caller just as a wrong reply does.
bool legalAfter(const std::string& fen, const std::vector<std::string>& moves,
                const std::string& move) {
    xqtest::Board board;
    if (fen != "startpos" && !xqwlight::SetupFen(board.pos, fen)) {
        return false;
    }
    for (const std::string& m : moves) {
        const int mv = xqwlight::MoveFromIccs(m);
        // Each earlier move must really be made, because the next one belongs to the other side
        // and is judged on the changed board.
        if (mv == 0 || !board.pos.LegalAndSafe(mv) || !board.pos.MakeMove(mv)) {
            return false;
        }
    }
    const int mv = xqwlight::MoveFromIccs(move);
    return mv != 0 && board.pos.LegalAndSafe(mv) != 0;
}

// Gives "h9g7" for a last line "move h9g7", and an empty string when there are no lines or the
// last one is something else.
std::string moveOf(const std::vector<std::string>& lines) {
    return !lines.empty() && lines.back().rfind("move ", 0) == 0 ? lines.back().substr(5) : "";
}

struct XboardSession {
    CliProcess process{{"xboard"}};
    // The process member is started before this body runs. The wait for "feature done=1" ends the
    // handshake before the game is set up. Nothing is read after the options, so an error line for
    // one of them would turn up among the lines of a later ask.
    explicit XboardSession(const std::string& engine = "XQWLight") {
        process.send("xboard");
        process.send("protover 2");
        process.readUntil("feature done=1", PATIENCE);
        process.send("new");
        process.send("option Engine=" + engine);
        process.send("option Book=0");
    }
    // The command may hold several lines, such as "usermove h0g2\nping 4"; the awaited text then
    // belongs to the last of them.
    std::vector<std::string> ask(const std::string& command, const std::string& until) {
        process.send(command);
        return process.readUntil(until, PATIENCE);
    }
    std::vector<std::string> sync() { return ask("ping 9", "pong 9"); }
};

} // namespace

TEST(XboardProgram, AnnouncesXiangqiAndWhatItSpeaks) {
    CliRun run = runCli({"xboard"}, "xboard\nprotover 2\nping 3\nquit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string text = run.text();
    // In the protocol done=0 asks the user interface to wait for more features and done=1 ends the
    // list, so the first must lead everything else.
    EXPECT_EQ(run.out.front(), "feature done=0");
    for (const char* feature : {"variants=\"xiangqi\"", "setboard=1", "usermove=1", "ping=1",
                                "time=1", "sigint=0", "option=\"Engine -combo *XQWLight"}) {
        EXPECT_NE(text.find(feature), std::string::npos) << feature << "\n" << text;
    }
    const auto done = std::find(run.out.begin(), run.out.end(), "feature done=1");
    ASSERT_NE(done, run.out.end()) << text;
    // Nothing may stand between the end of the features and the answer to the ping.
    EXPECT_EQ(*(done + 1), "pong 3");
    EXPECT_EQ(run.err, "");
}

TEST(XboardProgram, EachEngineAnswersUserMovesAndTakesMovesBack) {
    for (const char* name : ENGINES) {
        XboardSession session(name);
        // A fixed depth of three plies keeps the answers quick.
        session.process.send("sd 3");
        // After "new" the engine plays black and answers each of red's moves.
        std::vector<std::string> game;
        for (const char* user : {"h2e2", "h0g2"}) {
            game.push_back(user);
            const std::string reply = moveOf(session.ask(std::string("usermove ") + user, "move "));
            ASSERT_TRUE(legalAfter("startpos", game, reply)) << name << " after " << user;
            game.push_back(reply);
        }
        // "undo" takes back one ply, "remove" two: black to move after h2e2 again; "go"
        // makes the engine play the side to move.
        session.process.send("force");
        // The game holds four plies here: h2e2, a reply, h0g2 and a reply. One taken back leaves
        // three and two more leave one, which is what resize(1) mirrors. Force mode comes first so
        // that the engine does not answer while moves are being taken back.
        session.process.send("undo");
        session.process.send("remove");
        game.resize(1);
        const std::string reply = moveOf(session.ask("go", "move "));
        EXPECT_TRUE(legalAfter("startpos", game, reply)) << name << " after undo: " << reply;
        // In force mode a user move gets no answer.
        session.process.send("force");
        // Black has just played, so h0g2 is red's move. The pong must be the only line; an
        // answering move would make it two.
        const auto lines = session.ask("usermove h0g2\nping 4", "pong 4");
        EXPECT_EQ(lines.size(), 1u) << name << ": " << lines.front();
    }
}

TEST(XboardProgram, RefusesWhatItCannotPlayAndGoesOn) {
    struct Case {
        const char* command;
        const char* reply; // the start of the one line it gets
    };
    // On the start board the cannon stands on h2, which cannot go diagonally to e3, and h3 is
    // empty. Two moves behind one usermove are refused together. The first setboard has three
    // ranks instead of ten, and the second leaves the two kings facing each other on an open file.
    const Case cases[] = {
        {"usermove z9z9", "Illegal move: z9z9"},
        {"usermove h2e3", "Illegal move: h2e3"},
        {"usermove h3e3", "Illegal move: h3e3"}, // ranks count from 0 here
        {"usermove h2e2 h9g7", "Illegal move: h2e2 h9g7"},
        {"setboard rnbakabnr/9/9 w", "tellusererror Illegal position"},
        {"setboard 4k4/9/9/9/9/9/9/9/9/4K4 w - - 0 1", "tellusererror Illegal position"},
        {"variant normal", "Error (unsupported variant): normal"},
        {"sd many", "Error (bad sd)"},
        {"level 40 five 0", "Error (bad level)"},
        {"frobnicate", "Error (unknown command): frobnicate"},
        {"option Colour=red", "Error (bad option)"},
    };
    XboardSession session;
    session.process.send("force");
    for (const Case& c : cases) {
        const auto lines = session.ask(std::string(c.command) + "\nping 1", "pong 1");
        // Exactly one error line and then the pong: a refusal is neither silent nor doubled, and
        // the session still answers afterwards.
        ASSERT_EQ(lines.size(), 2u) << c.command << ": " << lines.front();
        EXPECT_EQ(lines.front().rfind(c.reply, 0), 0u) << c.command << " -> " << lines.front();
    }
    // The game is still the start position: a user move is taken and answered.
    session.process.send("sd 2");
    // "go" ends force mode and plays the side to move. Had a refused move or position changed the
    // board, the answer could be a black move or one that does not fit the start position, and
    // legalAfter would reject it.
    session.process.send("go");
    const std::string red = moveOf(session.process.readUntil("move ", PATIENCE));
    EXPECT_TRUE(legalAfter("startpos", {}, red)) << red;
}

TEST(XboardProgram, SetboardMatesWithXboardScoresAndClaimsTheResult) {
    // XBoard writes the horse and the elephant as H and E; a mate in N scores 100000 + N.
    for (const char* name : ENGINES) {
        XboardSession session(name);
        // The rook on a8 holds the whole of rank 8, so the black king on d9 cannot step down. The
        // other rook goes from i0 to i9 and gives check along rank 9, which is mate in one.
        session.process.send("setboard 3k5/R8/9/9/9/H8/9/4E4/9/4K3R w - - 0 1");
        session.process.send("post");
        session.process.send("sd 4");
        const auto lines = session.ask("go", "move ");
        EXPECT_EQ(moveOf(lines), "i0i9") << name;
        // Thinking lines open with depth and score as numbers. Other lines, such as the move
        // itself, fail the extraction and are passed over. Mate in one gives 100000 + 1.
        const bool mateScore = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            std::istringstream in(l);
            int depth = 0, score = 0;
            return static_cast<bool>(in >> depth >> score) && score == 100001;
        });
        EXPECT_TRUE(mateScore) << name << ": " << lines.front();
        // The claim is the next line after the move. If none comes, the empty string fails the
        // comparison and shows as such.
        EXPECT_EQ(session.process.readLine(PATIENCE).value_or(""),
                  "1-0 {Red wins: black cannot move}")
            << name;
    }
}

TEST(XboardProgram, MoveNowAndTheClockAreKept) {
    // Twelve plies, so red is to move when the list has been played.
    const std::string middlegame = "h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 b0c2 a9b9 a0b0 g6g5 g3g4 c6c5";
    for (const char* name : ENGINES) {
        XboardSession session(name);
        session.process.send("force");
        std::istringstream in(middlegame);
        std::vector<std::string> game;
        for (std::string m; in >> m;) {
            session.process.send("usermove " + m);
            game.push_back(m);
        }
        // "?" ends a long think at once with a legal move.
        session.process.send("st 600");
        // The pong has to arrive while the engine is thinking; it shows that "go" has been read
        // before the pause lets the search get under way.
        session.ask("go\nping 2", "pong 2");
        std::this_thread::sleep_for(100ms);
        auto start = std::chrono::steady_clock::now();
        std::string reply = moveOf(session.ask("?", "move "));
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << name;
        EXPECT_TRUE(legalAfter("startpos", game, reply)) << name << ": " << reply;
        // With the thirteenth ply added it is black's turn, and the next "go" makes the engine
        // play black.
        game.push_back(reply);
        // One second left on the clock of a sudden-death game: well under a third of it.
        session.process.send("force");
        // No move quota, five minutes and no increment. "time" and "otim" count hundredths of a
        // second, so 100 is one second for the engine and 30000 is five minutes for its opponent.
        // A quick reply shows that the remaining time counts, not the earlier 600 seconds or the
        // five minutes.
        session.process.send("level 0 5 0");
        session.process.send("time 100");
        session.process.send("otim 30000");
        start = std::chrono::steady_clock::now();
        reply = moveOf(session.ask("go", "move "));
        EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms) << name;
        EXPECT_TRUE(legalAfter("startpos", game, reply)) << name << ": " << reply;
    }
}

TEST(XboardGame, PlaysWholeGamesAgainstMaxqi) {
    const std::string maxqi = "/usr/games/maxqi";
    if (!std::filesystem::exists(maxqi)) {
        GTEST_SKIP() << "maxqi (Debian package fairymax) is not installed";
    }
    // Few short games: each side has five seconds for the whole game, at most 80 moves.
    const XboardPlayerSpec peer{"MaxQi", maxqi, {}, {"variant xiangqi"}};
    // The names matter: playXboardGame sends "usermove h2e2" to a player whose name begins with
    // "Riverline" and the bare "h2e2" to any other.
    const XboardPlayerSpec riverline[] = {
        {"Riverline XQWLight", cliPath(), {"xboard"}, {"variant xiangqi", "option Engine=XQWLight"}},
        {"Riverline HaQiKiD", cliPath(), {"xboard"}, {"variant xiangqi", "option Engine=HaQiKiD"}},
    };
    for (int i = 0; i < 2; ++i) {
        // The same number indexes longest and leastLeftMs and is compared with loser, where 0 is
        // red. XQWLight thus plays red and HaQiKiD black, each up to 160 plies.
        const int side = i; // Riverline plays red in the first game, black in the second
        const XboardGame game = side == 0 ? playXboardGame(riverline[i], peer, 5000, 160)
                                          : playXboardGame(peer, riverline[i], 5000, 160);
        std::ostringstream record;
        for (const std::string& m : game.moves) {
            record << m << ' ';
        }
        std::cout << riverline[i].name << (side == 0 ? " (red)" : " (black)") << ": "
                  << game.moves.size() << " plies, " << endName(game.end) << " "
                  << game.detail << ", loser " << game.loser << ", longest move "
                  << game.longest[side].count() << " ms, least left "
                  << game.leastLeftMs[side] << " ms\n";
        // Being beaten on the board is no fault, and neither is anything the peer does wrong.
        // Refused also covers a resignation or a claimed result.
        const bool riverlineFault = game.loser == side &&
                                    (game.end == XboardGame::End::IllegalMove ||
                                     game.end == XboardGame::End::NoAnswer ||
                                     game.end == XboardGame::End::Time ||
                                     game.end == XboardGame::End::Refused);
        EXPECT_FALSE(riverlineFault) << riverline[i].name << ": " << game.detail << "\n"
                                     << record.str();
        // Stricter than the referee, which calls a loss on time only below zero.
        EXPECT_GT(game.leastLeftMs[side], 0) << riverline[i].name;
        // Also catches a game that broke off early through the peer, which riverlineFault lets
        // pass.
        EXPECT_GE(game.moves.size(), 10u) << endName(game.end) << " " << game.detail << "\n"
                                          << record.str();
    }
}

TEST(XboardGame, PlaysAGameUnderXBoardOnAVirtualDisplay) {
    namespace fs = std::filesystem;
    const std::string xvfbRun = "/usr/bin/xvfb-run";
    const std::string xboard = "/usr/games/xboard";
    const std::string maxqi = "/usr/games/maxqi";
    if (!fs::exists(xvfbRun) || !fs::exists(xboard) || !fs::exists(maxqi)) {
        GTEST_SKIP() << "xvfb-run, xboard or maxqi is not installed";
    }
    // The process id keeps runs at the same time apart, and clearing the directory first means
    // that a game.pgn left by an earlier run cannot be taken for this one. HOME, the settings file
    // and both engines' directories point here too.
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("riverline-xboard-game-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path pgn = dir / "game.pgn";
    // One game, ten seconds a side, XBoard without its window on a virtual display; it
    // checks every move and adjudicates the end.
    CliProcess process({"-a", xboard, "-variant", "xiangqi", "-fcp", cliPath() + " xboard", "-fd",
                        dir.string(), "-scp", maxqi, "-sd", dir.string(), "-mm", "-mg", "1",
                        "-tc", "0:10", "-inc", "0", "-sgf", pgn.string(), "-noGUI", "-xexit",
                        "-saveSettingsOnExit", "false", "-settingsFile",
                        (dir / "xboardrc").string()},
                       xvfbRun, {"HOME=" + dir.string()});
    // Both clocks together allow twenty seconds of thinking; the rest is room for starting and
    // closing the programs.
    EXPECT_EQ(process.finish(120s), 0) << process.errorText();
    std::ifstream in(pgn);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. A missing file gives an empty string, which fails the searches below.
    const std::string game((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(game.find("[White \"Riverline\"]"), std::string::npos) << game;
    EXPECT_NE(game.find("[Variant \"xiangqi\"]"), std::string::npos) << game;
    EXPECT_NE(game.find("[Result \""), std::string::npos) << game;
    // XBoard wraps its lines, so the tenth move number may open a line.
    EXPECT_TRUE(game.find(" 10. ") != std::string::npos ||
                game.find("\n10. ") != std::string::npos)
        << "a short game:\n" << game;
    // Riverline (red) did not lose by an illegal move, a false claim or the clock.
    const bool redLost = game.find("[Result \"0-1\"]") != std::string::npos;
    // The first letters are left off so that "Illegal" and "illegal" both match. A defeat without
    // any of these words in the record passes.
    for (const char* fault : {"llegal", "alse", "time", "orfeit"}) {
        EXPECT_FALSE(redLost && game.find(fault) != std::string::npos) << game;
    }
}
