/*
 * Drives the external engine client through real child processes of the scripted fake engine,
 * whose mode picks how it plays or misbehaves. A test builds settings with fake(), hands a request
 * to search() and reads the outcome from a future through waitReport(), then compares status,
 * move, score and problem text. Modes that log or keep a marker file get a path inside a TempDir,
 * so what the engine received can be read back. Other tests cover replacing, stopping and
 * abandoning searches, failed starts, finding an engine on PATH and the end of child processes.
 * One test uses an installed Fairy-Stockfish and is skipped without it.
 */
#include "LegalAfter.h"
#include "ai/external/EngineDiscovery.h"
#include "ai/external/ExternalEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unistd.h>

// The client of a player's engine against the scripted fake engine, as the game uses it:
// requests handed over, reports read from futures.
using namespace external;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Scratch directory removed with its contents at scope end. Declare it before the engine that uses
// it: locals are destroyed in reverse order, so the engine goes first and its files still have a
// home until then.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer and not
        // a temporary or a literal.
        std::string pattern = (fs::temp_directory_path() / "rl-external-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of a destructor, which
        // would end the whole test program.
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The file becomes the fake's second argument: a log of received lines, or for crash-once the
// marker that it has crashed before. The limits are short so that the misbehaving modes fail
// within seconds.
EngineSettings fake(const std::string& mode, const std::string& file = "") {
    EngineSettings settings;
    settings.command = {FAKE_UCI_ENGINE, mode};
    if (!file.empty()) {
        settings.command.push_back(file);
    }
    settings.startTimeout = 2s;
    settings.grace = 300ms;
    settings.depthTimeout = 3s;
    return settings;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; a bad FEN marks
// the test failed but the caller still runs on.
FenPosition position(const char* fen) {
    FenPosition out;
    std::string error;
    EXPECT_TRUE(parseFen(fen, out, error)) << error;
    return out;
}

// Each call builds an independent request, so a test can call it again with the same moves to
// check legality instead of keeping the first one.
SearchRequest startRequest(std::vector<Move> moves = {}) {
    SearchRequest request;
    request.start = position(START_FEN);
    request.moves = std::move(moves);
    request.movetimeMs = 100;
    return request;
}

// Takes the result out of the future, so call it once per future. After 30 seconds without a
// report it records a failure and returns an empty report, so a stuck client fails the test at
// this point.
SearchReport waitReport(std::future<SearchReport>& future) {
    // Generous: every failure the client detects ends within a few seconds of its limits.
    if (future.wait_for(30s) != std::future_status::ready) {
        ADD_FAILURE() << "no report";
        return {};
    }
    return future.get();
}

bool legalAfter(const SearchRequest& request, const Move& move) {
    // The leading :: reaches the global three-argument function, which this overload of the same
    // name would otherwise hide.
    return ::legalAfter(request.start, request.moves, move);
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Columns count from a = 0 and rows from red's back rank = 0, so column 7, row 2 is h2. An engine
// that numbers ranks from 1 must see the same move as h3e3.
const Move H2E2{{7, 2}, {4, 2}};

} // namespace

TEST(ExternalEngine, PlaysALegalMoveInEitherRankNumberingAndReportsScoreFromRedsView) {
    for (const char* mode : {"good", "iccs"}) {
        TempDir dir;
        // The fake appends every line it receives here, which shows what the client really sent
        // and not only what it made of the answers.
        const fs::path log = dir.path() / "received.txt";
        ExternalEngine engine(fake(mode, log.string()));
        // Red has played h2e2: black to move, so the fake's +12 for the side to move is
        // -12 for red.
        const SearchRequest request = startRequest({H2E2});
        std::future<SearchReport> future = engine.search(request);
        const SearchReport report = waitReport(future);
        // ASSERT stops the test here on failure, since the checks below read the move and line of
        // a successful search.
        ASSERT_EQ(report.status, SearchStatus::Ok) << mode << ": " << report.problem;
        EXPECT_TRUE(legalAfter(request, report.best)) << mode;
        EXPECT_FALSE(report.restarted);
        EXPECT_EQ(report.depth, 1);
        EXPECT_TRUE(report.score.known);
        EXPECT_FALSE(report.score.mate);
        EXPECT_EQ(report.score.value, -12) << mode;
        // The fake's line ends in "zz99", which is no move: the line stops before it.
        ASSERT_EQ(report.line.size(), 1u) << mode;
        EXPECT_EQ(report.line[0], report.best);
        EXPECT_EQ(engine.name(), std::string("Fake ") + mode);

        const std::string received = readFile(log);
        // Only "good" offers UCI_Variant, and it refuses positions until xiangqi is chosen; "iccs"
        // offers no such option, so the client must not set it.
        const bool variants = std::string(mode) == "good";
        EXPECT_EQ(received.find("setoption name UCI_Variant value xiangqi") != std::string::npos,
                  variants)
            << received;
        // The same first move is written differently for each engine: with ranks from 1, row 2
        // becomes 3 and gives h3e3; with ranks from 0 it stays h2e2.
        const std::string moves = variants ? " moves h3e3\n" : " moves h2e2\n";
        EXPECT_NE(received.find("position fen " + std::string(START_FEN).substr(0, 20)),
                  std::string::npos) << received;
        EXPECT_NE(received.find(moves), std::string::npos) << received;
        EXPECT_NE(received.find("go movetime 100\n"), std::string::npos) << received;
    }
}

TEST(ExternalEngine, AMisbehavingEngineGivesNoMoveAndSaysWhy) {
    struct Case {
        const char* mode;
        SearchStatus status;
        bool restarted; // the engine was started again after the search
        const char* says;
    };
    // An engine that is stuck or dead has to be started again, while one that answered with a bad
    // move is still talking and is kept. "illegal" moves a piece of the side not to move, here
    // black from the start position.
    const Case cases[] = {
        {"hangs", SearchStatus::Hung, true, "named no move"},
        {"floods", SearchStatus::Hung, true, "named no move"},
        {"crashes", SearchStatus::Crashed, true, "died"},
        {"illegal", SearchStatus::IllegalMove, false, "illegal move"},
        {"garbage", SearchStatus::Garbage, false, "not a move"},
    };
    for (const Case& c : cases) {
        ExternalEngine engine(fake(c.mode));
        std::future<SearchReport> future = engine.search(startRequest());
        // Handing the search over never waits on the engine.
        EXPECT_NE(future.wait_for(0s), std::future_status::ready) << c.mode;
        const SearchReport report = waitReport(future);
        EXPECT_EQ(report.status, c.status) << c.mode << ": " << report.problem;
        EXPECT_FALSE(hasMove(report.status)) << c.mode;
        EXPECT_TRUE(report.best.isNone()) << c.mode;
        EXPECT_EQ(report.restarted, c.restarted) << c.mode;
        EXPECT_NE(report.problem.find(c.says), std::string::npos) << c.mode << ": " << report.problem;
        // "garbage" writes a line of 200000 characters before its bestmove, so this bound fails if
        // the engine's output is copied whole into the problem.
        EXPECT_LT(report.problem.size(), 200u) << c.mode << ": the problem quotes at most a little";
        if (c.restarted) {
            EXPECT_NE(report.problem.find("restarted"), std::string::npos) << report.problem;
        }
    }
}

// The first process finds no marker file, creates it and dies on "go". The process started in its
// place finds the marker and plays as iccs, so the second search succeeds on the same client
// object.
TEST(ExternalEngine, AnEngineThatDiedIsBackForTheNextSearch) {
    TempDir dir;
    ExternalEngine engine(fake("crash-once", (dir.path() / "crashed").string()));
    std::future<SearchReport> first = engine.search(startRequest());
    const SearchReport crashed = waitReport(first);
    EXPECT_EQ(crashed.status, SearchStatus::Crashed);
    EXPECT_TRUE(crashed.restarted);
    std::future<SearchReport> second = engine.search(startRequest());
    const SearchReport report = waitReport(second);
    EXPECT_EQ(report.status, SearchStatus::Ok) << report.problem;
    EXPECT_TRUE(legalAfter(startRequest(), report.best));
}

TEST(ExternalEngine, StopAndANewerSearchEndTheSearchInProgressWithItsMove) {
    ExternalEngine engine(fake("slow"));
    // The first search is under way once the engine has reported on it.
    std::promise<void> searching;
    // A promise can be set only once and a second set_value throws, so call_once guards against
    // more than one progress report.
    std::once_flag once;
    std::future<SearchReport> first = engine.search(startRequest(), [&](const SearchReport&) {
        std::call_once(once, [&] { searching.set_value(); });
    });
    ASSERT_EQ(searching.get_future().wait_for(30s), std::future_status::ready);
    // The first search is known to be running by now, so replacing it gives Stopped with a move;
    // one replaced while still waiting would end as Cancelled.
    std::future<SearchReport> second = engine.search(startRequest({H2E2}));
    const SearchReport replaced = waitReport(first);
    EXPECT_EQ(replaced.status, SearchStatus::Stopped);
    // The slow fake ignores the 100ms move time and names its move only on "stop", so after 200ms
    // the second search is still open and stop() has something to end.
    EXPECT_EQ(second.wait_for(200ms), std::future_status::timeout) << "the slow engine waits";
    engine.stop();
    const SearchReport stopped = waitReport(second);
    EXPECT_EQ(stopped.status, SearchStatus::Stopped) << stopped.problem;
    EXPECT_TRUE(hasMove(stopped.status));
    EXPECT_TRUE(legalAfter(startRequest({H2E2}), stopped.best));
}

// The callback runs on another thread than the test body, so both take the mutex around the shared
// vector. The fake writes one info line per search, hence exactly one progress report, and with
// red to move its +12 keeps its sign.
TEST(ExternalEngine, ProgressReachesTheCallbackOnTheWorker) {
    ExternalEngine engine(fake("iccs"));
    std::mutex mutex;
    std::vector<SearchReport> seen;
    std::future<SearchReport> future = engine.search(startRequest(), [&](const SearchReport& r) {
        std::lock_guard lock(mutex);
        seen.push_back(r);
    });
    const SearchReport report = waitReport(future);
    std::lock_guard lock(mutex);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].line, report.line);
    EXPECT_EQ(seen[0].score.value, 12);
}

TEST(ExternalEngine, AProgramThatIsNoEngineFailsToStart) {
    TempDir dir;
    const fs::path plain = dir.path() / "plain.txt";
    std::ofstream(plain) << "not a program\n";
    struct Case {
        std::vector<std::string> command;
        const char* says;
    };
    // Covers a path that does not exist, a file and a directory that cannot be run, a program that
    // exits without a word, one that stays alive but silent, and an empty command.
    const Case cases[] = {
        {{(dir.path() / "missing").string()}, "No such file"},
        {{plain.string()}, "not an executable file"},
        {{dir.path().string()}, "not an executable file"},
        {{"/bin/true"}, "did not answer \"uci\""},
        {{FAKE_UCI_ENGINE, "silent"}, "did not answer \"uci\" within"},
        {{}, "no engine program was found or named"},
    };
    for (const Case& c : cases) {
        EngineSettings settings = fake("good");
        settings.command = c.command;
        // The silent case has to wait this limit out, so it is cut from the 2 seconds of fake().
        settings.startTimeout = 500ms;
        ExternalEngine engine(settings);
        std::future<SearchReport> future = engine.search(startRequest());
        const SearchReport report = waitReport(future);
        EXPECT_EQ(report.status, SearchStatus::StartFailed) << report.problem;
        EXPECT_NE(report.problem.find(c.says), std::string::npos) << report.problem;
        EXPECT_EQ(engine.started(), std::optional<bool>(false));
    }
}

TEST(ExternalEngine, AFailedStartIsNotRetriedForEverySearch) {
    TempDir dir;
    const fs::path log = dir.path() / "received.txt";
    // With a minute between retries the three searches share the first failed start. With 0 each
    // search tries again, giving 1 + 3 = 4 starts.
    for (const int retryMs : {60'000, 0}) {
        // The fake appends to its log, so the previous round's lines would be counted again if the
        // file stayed.
        fs::remove(log);
        EngineSettings settings = fake("silent", log.string());
        settings.startTimeout = 200ms;
        settings.retryAfter = std::chrono::milliseconds(retryMs);
        ExternalEngine engine(settings);
        for (int i = 0; i < 3; ++i) {
            std::future<SearchReport> future = engine.search(startRequest());
            const SearchReport report = waitReport(future);
            EXPECT_EQ(report.status, SearchStatus::StartFailed);
            EXPECT_NE(report.problem.find("did not answer \"uci\""), std::string::npos)
                << report.problem;
        }
        // Each start says "uci" once: the first start alone, or one more for every search.
        const std::string received = readFile(log);
        std::size_t starts = 0;
        // The newline in the pattern keeps longer commands such as "ucinewgame" from counting as a
        // start.
        for (std::size_t at = received.find("uci\n"); at != std::string::npos;
             at = received.find("uci\n", at + 1)) {
            ++starts;
        }
        EXPECT_EQ(starts, retryMs > 0 ? 1u : 4u) << received;
    }
}

TEST(ExternalEngine, APathIsRunAsItStandsWithoutAShell) {
    TempDir dir;
    // A shell would split this name at the spaces, end a command at the semicolon and expand
    // $(id). Run directly, it is just a path, and no file called "pwned" appears in the working
    // directory or the temporary one.
    const fs::path odd = dir.path() / "my engine; touch pwned $(id)";
    fs::create_directories(odd);
    const fs::path program = odd / "engine 'v2'";
    fs::copy_file(FAKE_UCI_ENGINE, program);
    fs::permissions(program, fs::perms::owner_all);
    EngineSettings settings = fake("iccs");
    settings.command = {program.string(), "iccs"};
    ExternalEngine engine(settings);
    std::future<SearchReport> future = engine.search(startRequest());
    const SearchReport report = waitReport(future);
    EXPECT_EQ(report.status, SearchStatus::Ok) << report.problem;
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(dir.path() / "pwned"));
}

TEST(ExternalEngine, TheCallersMovesMustBeALegalGame) {
    ExternalEngine engine(fake("iccs"));
    // The second h2e2 cannot be played: its square is empty after the first, and it is black's
    // turn. The problem counts moves from 1, hence "move 2".
    std::future<SearchReport> future = engine.search(startRequest({H2E2, H2E2}));
    const SearchReport report = waitReport(future);
    EXPECT_EQ(report.status, SearchStatus::BadRequest);
    EXPECT_NE(report.problem.find("move 2"), std::string::npos) << report.problem;
}

TEST(ExternalEngine, NoMoveIsTheRightAnswerOnlyWhenThereIsNone) {
    // Red is mated: the fake answers "(none)".
    ExternalEngine engine(fake("iccs"));
    SearchRequest request;
    // The rook on e1 gives check. Taking it leaves the two kings facing on the open e file, d0 is
    // covered by the rook on d9 and f0 by the knight on h1, so red has no legal move and an empty
    // answer counts as Ok.
    request.start = position("3rk4/9/9/9/9/9/9/9/4r2n1/4K4 w");
    request.movetimeMs = 100;
    std::future<SearchReport> future = engine.search(request);
    const SearchReport report = waitReport(future);
    EXPECT_EQ(report.status, SearchStatus::Ok) << report.problem;
    EXPECT_TRUE(report.best.isNone());
}

TEST(EngineDiscovery, FindsABareNameOnThePathAndTakesAPathAsItStands) {
    TempDir dir;
    const fs::path program = dir.path() / "fairy-stockfish";
    fs::copy_file(FAKE_UCI_ENGINE, program);
    fs::permissions(program, fs::perms::owner_all);
    const fs::path plain = dir.path() / "plain";
    std::ofstream(plain) << "x";

    const char* old = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer getenv returned. The checks under the
    // changed PATH are EXPECTs, so a failure does not leave the test before PATH is put back.
    const std::string saved = old ? old : "";
    ::setenv("PATH", ("/nonexistent::" + dir.path().string()).c_str(), 1);
    EXPECT_EQ(locateEngine("fairy-stockfish"), program.string());
    EXPECT_EQ(findDefaultEngine(), program.string());
    EXPECT_EQ(locateEngine("plain"), std::nullopt) << "not executable";
    EXPECT_EQ(locateEngine("no-such-engine"), std::nullopt);
    EXPECT_EQ(locateEngine(""), std::nullopt);
    ::setenv("PATH", saved.c_str(), 1);

    // A full path is found although PATH no longer names the directory.
    EXPECT_EQ(locateEngine(program.string()), program.string());
    EXPECT_EQ(locateEngine(plain.string()), std::nullopt);
    EXPECT_EQ(locateEngine((dir.path() / "missing").string()), std::nullopt);
}

// The engine the Debian package installs, when it is there.
TEST(ExternalEngine, FairyStockfishAnalysesAndFindsMates) {
    const std::optional<std::string> program = findDefaultEngine();
    if (!program) {
        GTEST_SKIP() << "fairy-stockfish is not installed";
    }
    EngineSettings settings;
    settings.command = {*program};
    ExternalEngine engine(settings);

    const SearchRequest opening = startRequest();
    std::future<SearchReport> first = engine.search(opening);
    const SearchReport report = waitReport(first);
    ASSERT_EQ(report.status, SearchStatus::Ok) << report.problem;
    EXPECT_TRUE(legalAfter(opening, report.best));
    EXPECT_GE(report.line.size(), 2u);
    EXPECT_TRUE(report.score.known);
    EXPECT_NE(engine.name().find("Fairy-Stockfish"), std::string::npos) << engine.name();

    struct Case {
        const char* fen;
        int mate; // red's view
    };
    // The score counts the winner's own moves: mate in 2 is two moves and one reply, so the line
    // holds 3 moves. The sign is red's view, so black's mate reads -2.
    const Case cases[] = {
        {"4k4/9/9/9/9/9/9/9/R8/3K4R w", 2},  // red mates in 2
        {"3k4r/r8/9/9/9/9/9/9/9/4K4 b", -2}, // the same for black
    };
    for (const Case& c : cases) {
        SearchRequest request;
        request.start = position(c.fen);
        request.depth = 6;
        std::future<SearchReport> future = engine.search(request);
        const SearchReport mate = waitReport(future);
        ASSERT_EQ(mate.status, SearchStatus::Ok) << mate.problem;
        EXPECT_TRUE(mate.score.mate) << c.fen;
        EXPECT_EQ(mate.score.value, c.mate) << c.fen;
        EXPECT_EQ(mate.line.size(), 3u) << c.fen;
    }
}

TEST(ExternalEngine, ASearchReplacedBeforeItBeganIsCancelled) {
    ExternalEngine engine(fake("slow"));
    std::future<SearchReport> first = engine.search(startRequest());
    std::future<SearchReport> second = engine.search(startRequest());
    std::promise<void> searching;
    std::once_flag once;
    std::future<SearchReport> third = engine.search(startRequest(), [&](const SearchReport&) {
        std::call_once(once, [&] { searching.set_value(); });
    });
    // The second never ran; the first was stopped, or dropped if the worker had not taken it.
    EXPECT_EQ(waitReport(second).status, SearchStatus::Cancelled);
    const SearchStatus firstStatus = waitReport(first).status;
    EXPECT_TRUE(firstStatus == SearchStatus::Cancelled || firstStatus == SearchStatus::Stopped);
    // Waiting for progress makes sure stop() meets the third search while it is running.
    ASSERT_EQ(searching.get_future().wait_for(30s), std::future_status::ready);
    engine.stop();
    const SearchReport last = waitReport(third);
    EXPECT_TRUE(hasMove(last.status)) << statusName(last.status);
}

TEST(ExternalEngine, LeavingDuringASearchStillAnswersIt) {
    std::future<SearchReport> future;
    {
        ExternalEngine engine(fake("hangs"));
        SearchRequest request = startRequest();
        // Ten minutes of move time rules out that the search ends by itself; only the engine's
        // destructor can complete the future.
        request.movetimeMs = 600'000;
        future = engine.search(request);
    }
    // A zero wait requires that the report was delivered before the destructor returned. The
    // future is declared outside the block so that it outlives the engine.
    ASSERT_EQ(future.wait_for(0s), std::future_status::ready);
    EXPECT_FALSE(hasMove(future.get().status));
}

namespace {

// A process that has ended (reaped or not) or does not exist.
bool gone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    // The stat line reads "pid (name) state ...", and the name may itself contain spaces or
    // parentheses. The last ')' ends it, and the state letter stands two characters on: Z is a
    // zombie, X is dead. No text at all means there is no such process.
    const std::size_t close = text.rfind(')');
    return text.empty() || (close != std::string::npos && close + 2 < text.size() &&
                            (text[close + 2] == 'Z' || text[close + 2] == 'X'));
}

} // namespace

TEST(ExternalEngine, WhatTheEngineStartedEndsWithIt) {
    // An engine run by a wrapper script that leaves it in the background.
    TempDir dir;
    const fs::path pids = dir.path() / "pids";
    const fs::path script = dir.path() / "wrapper";
    // A shell script gives a background command an empty standard input, so the real one is first
    // kept as descriptor 3 and handed to the engine. The script appends the engine's pid ($!) for
    // each run, then waits and so stays alive as its parent.
    std::ofstream(script) << "#!/bin/sh\nexec 3<&0\n\"" << FAKE_UCI_ENGINE << "\" hangs <&3 &\necho $! >> \""
                          << pids.string() << "\"\nwait\n";
    fs::permissions(script, fs::perms::owner_all);
    EngineSettings settings = fake("hangs");
    settings.command = {script.string()};
    {
        ExternalEngine engine(settings);
        std::future<SearchReport> future = engine.search(startRequest());
        const SearchReport report = waitReport(future);
        EXPECT_EQ(report.status, SearchStatus::Hung) << report.problem;
        EXPECT_TRUE(report.restarted) << report.problem;
    }
    // Read only after the block above has destroyed the engine, since the restarted process is
    // meant to live until then.
    std::ifstream in(pids);
    int count = 0;
    for (pid_t pid; in >> pid; ++count) {
        EXPECT_TRUE(gone(pid)) << pid;
    }
    EXPECT_EQ(count, 2) << "the first run and the restarted one";
}
