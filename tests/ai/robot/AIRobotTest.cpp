// The robot's threading protocol, driven by a scripted engine. These tests also run under
// ThreadSanitizer; every wait on the worker is bounded so a broken protocol fails, not hangs.
#include "ai/AIRobot.h"
#include "ai/haqikid/AI_HaQiKid.h"
#include "ai/xqwlight/AI_XQWLight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
// Upper limit for each wait. A wait ends as soon as its condition holds, so the full time is spent
// only when a test fails.
constexpr auto kPatience = 20s;

// Engine calls across all scripted engines, to prove that no two threads are ever inside
// an engine at once (the real engines share static state).
std::atomic<int> enginesBusy{0};
// Stays true once set, so an overlap at any moment of a test is still visible in TearDown.
std::atomic<bool> overlapSeen{false};

// Start and target as row and column in the engine's frame; the rows run from 0 to 9 and the
// columns from 0 to 8.
struct EngineMove {
    int r1, c1, r2, c2;
};

// A scripted engine: answers from a list, records every call, and can hold a search open
// until the test releases it.
class ScriptedEngine : public AIEngine {
public:
    // Shared between the test and the engine through a shared_ptr, so it can still be read after
    // the worker has destroyed the engine. The mutex guards all fields; tests set answers, report
    // and holdSearch directly only before making the first request.
    struct Log {
        std::mutex m;
        std::condition_variable changed;
        std::vector<std::string> calls;
        // Handed out from the front, one per generateMove; when empty, the engine answers (0,0) to
        // (1,0).
        std::deque<EngineMove> answers;
        // What searchPosition answers.
        SearchReport report;
        // Keeps searches open until release() clears it or the stop flag is seen. A cancelled
        // search leaves it set, so the next search would be held as well.
        bool holdSearch = false;
        // True only while a search is inside holdWhileAsked. Without holdSearch it is set and
        // cleared under one lock, so a waiter cannot observe it; use waitSearchEntered only with a
        // held search.
        bool searchEntered = false;
        bool destroyed = false;

        // Takes the mutex itself, which is not recursive: code that already holds it, such as
        // generateMove, must push to calls directly.
        void add(std::string call) {
            std::lock_guard lock(m);
            calls.push_back(std::move(call));
            changed.notify_all();
        }
        std::vector<std::string> snapshot() {
            std::lock_guard lock(m);
            return calls;
        }
        int count(const std::string& call) {
            std::lock_guard lock(m);
            return static_cast<int>(std::count(calls.begin(), calls.end(), call));
        }
        // Waits for at least n matching calls, counting those made before the wait began. The
        // predicate counts by itself because count() would lock the mutex a second time.
        bool waitCount(const std::string& call, int n) {
            std::unique_lock lock(m);
            return changed.wait_for(
                lock, kPatience, [&] { return std::count(calls.begin(), calls.end(), call) >= n; });
        }
        bool waitSearchEntered() {
            std::unique_lock lock(m);
            return changed.wait_for(lock, kPatience, [&] { return searchEntered; });
        }
        void release() {
            std::lock_guard lock(m);
            holdSearch = false;
            changed.notify_all();
        }
        bool waitDestroyed() {
            std::unique_lock lock(m);
            return changed.wait_for(lock, kPatience, [&] { return destroyed; });
        }
    };

    explicit ScriptedEngine(std::shared_ptr<Log> log) : log(std::move(log)) {}
    // Lets a test see that the last owner has let go of the engine. The engine's own reference
    // keeps the log alive until this body is done.
    ~ScriptedEngine() override {
        std::lock_guard lock(log->m);
        log->destroyed = true;
        log->changed.notify_all();
    }

    int setDifficultyLevel(int level) override {
        // Declared before any lock is taken, so the whole call counts as being inside the engine,
        // including time spent waiting for the log.
        Busy busy;
        log->add("level " + std::to_string(level));
        return 0;
    }
    int initGame() override {
        Busy busy;
        log->add("init");
        return 0;
    }
    int generateMove(int* r1, int* c1, int* r2, int* c2) override {
        Busy busy;
        std::unique_lock lock(log->m);
        log->calls.push_back("generate");
        holdWhileAsked(lock);
        // The fallback move, which encodes to 0x4333.
        EngineMove move{0, 0, 1, 0};
        if (!log->answers.empty()) {
            move = log->answers.front();
            log->answers.pop_front();
        }
        *r1 = move.r1;
        *c1 = move.c1;
        *r2 = move.r2;
        *c2 = move.c2;
        return 0;
    }
    int onHumanMove(int r1, int c1, int r2, int c2) override {
        Busy busy;
        // The four coordinates are joined without separators: (0,1) to (2,2) is logged as "human
        // 0122".
        log->add("human " + std::to_string(r1) + std::to_string(c1) + std::to_string(r2) +
                 std::to_string(c2));
        return 0;
    }
    std::string getInfo() override { return "scripted"; }
    // Only the pointer is kept, so the flag has to outlive each search that polls it.
    void setSearchStop(const std::atomic<bool>* flag) override { stop = flag; }
    SearchReport searchPosition(const SearchRequest& request) override {
        Busy busy;
        std::unique_lock lock(log->m);
        // The FEN is never parsed here, so tests pass plain labels such as "A" and look for
        // "position A".
        log->calls.push_back("position " + request.fen);
        holdWhileAsked(lock);
        // Returned after a cancelled search too, so a report that must not arrive has to be
        // dropped by the robot, not by the engine.
        return log->report;
    }

private:
    // A held search polls the stop flag as the real engines do: a stop raised on the main
    // thread ends it at once ("cancel" is logged) without the test releasing it.
    void holdWhileAsked(std::unique_lock<std::mutex>& lock) {
        log->searchEntered = true;
        log->changed.notify_all();
        while (log->holdSearch) {
            if (stop != nullptr && stop->load()) {
                log->calls.push_back("cancel");
                log->changed.notify_all();
                // Leaves without clearing holdSearch; only release() does that.
                break;
            }
            // Waiting gives up the mutex, which lets the test call release() or read the log.
            // Raising the stop flag does not notify this condition variable, so the 1 ms timeout
            // is what gets it noticed.
            log->changed.wait_for(lock, 1ms);
        }
        log->searchEntered = false;
    }

    // Counts the threads inside engine calls for the lifetime of the object. fetch_add returns the
    // previous value, so anything but 0 means another call was already running, on this engine or
    // on a different one.
    struct Busy {
        Busy() {
            if (enginesBusy.fetch_add(1) != 0) {
                overlapSeen = true;
            }
        }
        ~Busy() { enginesBusy.fetch_sub(1); }
    };
    std::shared_ptr<Log> log;
    // Null until the robot installs a flag; holdWhileAsked then waits for release() alone.
    const std::atomic<bool>* stop = nullptr;
};

// Records delivered codes; `alive` turns false when the test "destroys" the screen.
class RecordingDelegate : public AIRobotDelegate {
public:
    void onMoveGeneratedByAI(int code) override {
        std::lock_guard lock(m);
        if (!alive) {
            // Noted rather than asserted, because the call can come from the worker; the code is
            // recorded as well, so both checks see a late delivery.
            deliveredAfterDeath = true;
        }
        codes.push_back(code);
        changed.notify_all();
    }
    void onResetDoneByAI() override {}
    void onAIRobotStopped() override {}

    bool waitCodes(std::size_t n) {
        std::unique_lock lock(m);
        return changed.wait_for(lock, kPatience, [&] { return codes.size() >= n; });
    }
    std::vector<int> snapshot() {
        std::lock_guard lock(m);
        return codes;
    }
    // Marks the screen as gone while the object still exists, so a late delivery is recorded
    // instead of touching freed memory.
    void die() {
        std::lock_guard lock(m);
        alive = false;
    }
    // Tests read this without the lock, which is sound only after waitForAllWorkers() has
    // returned.
    bool deliveredAfterDeath = false;

private:
    std::mutex m;
    std::condition_variable changed;
    std::vector<int> codes;
    bool alive = true;
};

// Gives each test a fresh engine log and checks after each one that engine calls never overlapped.
class AIRobotTest : public ::testing::Test {
protected:
    void SetUp() override {
        log = std::make_shared<ScriptedEngine::Log>();
        overlapSeen = false;
    }
    void TearDown() override {
        // Has to come before the check: a worker still running could set overlapSeen after it was
        // read.
        AIRobot::waitForAllWorkers();
        EXPECT_FALSE(overlapSeen) << "two threads were inside the engines at once";
    }

    // Builds a robot whose factory ignores the requested kind and returns a scripted engine
    // writing to engineLog. A separate log for each robot lets a test tell their engine calls
    // apart.
    std::unique_ptr<AIRobot> makeRobot(AIRobotDelegate* delegate,
                                       std::shared_ptr<ScriptedEngine::Log> engineLog,
                                       int level = 2) {
        return AIRobot::initWith(delegate, AIRobot::EngineKind::XQWLight, level,
                                 [engineLog](AIRobot::EngineKind) {
                                     return std::make_unique<ScriptedEngine>(engineLog);
                                 });
    }
    std::unique_ptr<AIRobot> makeRobot(AIRobotDelegate* delegate) {
        return makeRobot(delegate, log);
    }

    std::shared_ptr<ScriptedEngine::Log> log;
};

TEST_F(AIRobotTest, CreationInitialisesTheEngineAtTheGivenLevel) {
    auto robot = makeRobot(nullptr);
    // The engine is told the robot's level plus one, so the default level 2 shows up as "level 3".
    EXPECT_EQ(log->snapshot(), (std::vector<std::string>{"init", "level 3"}));
    EXPECT_EQ(robot->getAiName(), "XQWLight");
    EXPECT_EQ(robot->getAiLevel(), 2);
    EXPECT_TRUE(robot->getIsFirstMove());
    EXPECT_TRUE(robot->getIsRobotThinking());
}

TEST_F(AIRobotTest, EngineIsChosenByItsExactName) {
    struct Case {
        const char* name;
        AIRobot::EngineKind kind;
    };
    // Matching is case-sensitive and counts trailing spaces; a name that does not match falls back
    // to XQWLight.
    const Case cases[] = {{"HaQiKiD", AIRobot::EngineKind::HaQiKiD},
                          {"XQWLight", AIRobot::EngineKind::XQWLight},
                          {"", AIRobot::EngineKind::XQWLight},
                          {"haqikid", AIRobot::EngineKind::XQWLight},
                          {"HaQiKiD ", AIRobot::EngineKind::XQWLight},
                          {"UCI", AIRobot::EngineKind::External},
                          {"uci", AIRobot::EngineKind::XQWLight}};
    for (const Case& c : cases) {
        const AIRobot::EngineKind kind = AIRobot::engineKindOf(c.name);
        EXPECT_EQ(kind, c.kind) << "name '" << c.name << "'";
        AIRobot::EngineKind built{};
        auto robot = AIRobot::initWith(nullptr, kind, 2, [&](AIRobot::EngineKind k) {
            // Records the kind that reaches the factory, so the test covers the way through
            // initWith as well as the name lookup.
            built = k;
            return std::make_unique<ScriptedEngine>(log);
        });
        EXPECT_EQ(built, c.kind);
    }
}

TEST_F(AIRobotTest, MoveCodesPackTheEngineFrameMove) {
    struct Case {
        EngineMove move;
        int code;
    };
    // Each square is (row + 3) * 16 + column + 3, with the target in the high byte. For (9,8) to
    // (9,7) the start is 0xCB and the target 0xCA, giving 0xCACB. Four times -3, the adapter's
    // answer when it resigns, cancels out to 0.
    const Case cases[] = {{{0, 0, 1, 0}, 0x4333},
                          {{9, 8, 9, 7}, 0xCACB},
                          {{9, 4, 8, 4}, 0xB7C7},
                          {{-3, -3, -3, -3}, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(AIRobot::encodeMove(c.move.r1, c.move.c1, c.move.r2, c.move.c2), c.code);
    }
    // And the worker delivers exactly that code.
    log->answers = {{9, 8, 9, 7}};
    RecordingDelegate screen;
    auto robot = makeRobot(&screen);
    robot->runGenerateMove();
    ASSERT_TRUE(screen.waitCodes(1));
    EXPECT_EQ(screen.snapshot(), std::vector<int>{0xCACB});
}

TEST_F(AIRobotTest, FirstRequestSearchesAtOnceWithoutASync) {
    RecordingDelegate screen;
    auto robot = makeRobot(nullptr);
    // The robot was created without a delegate; one set before the first request still receives
    // the move.
    robot->setDelegate(&screen);
    robot->runGenerateMove();
    ASSERT_TRUE(screen.waitCodes(1));
    EXPECT_FALSE(robot->getIsFirstMove());
    // The exact list shows that no "human" call came before the search.
    EXPECT_EQ(log->snapshot(), (std::vector<std::string>{"init", "level 3", "generate"}));
}

TEST_F(AIRobotTest, EachRequestServesExactlyOneMove) {
    log->answers = {{0, 0, 1, 0}, {9, 8, 9, 7}, {9, 4, 8, 4}};
    RecordingDelegate screen;
    auto robot = makeRobot(&screen);
    robot->runGenerateMove();
    ASSERT_TRUE(screen.waitCodes(1));
    for (int reply = 2; reply <= 3; ++reply) {
        // Passes the opponent's reply to the engine before the next request. The previous code has
        // already arrived, so the engine is no longer searching.
        robot->onMove_sync({0, 1}, {2, 2});
        robot->runGenerateMove();
        ASSERT_TRUE(screen.waitCodes(reply));
    }
    EXPECT_EQ(screen.snapshot(), (std::vector<int>{0x4333, 0xCACB, 0xB7C7}));
    EXPECT_EQ(log->count("generate"), 3);
    EXPECT_EQ(log->count("human 0122"), 2);
}

TEST_F(AIRobotTest, LevelChangesReachTheEngineOnlyWhenTheLevelDiffers) {
    auto robot = makeRobot(nullptr);
    robot->updateAILevel(2);
    EXPECT_EQ(log->count("level 3"), 1);
    robot->updateAILevel(4);
    EXPECT_EQ(robot->getAiLevel(), 4);
    EXPECT_EQ(log->count("level 5"), 1);
    // Creation made two calls, "init" and "level 3"; only the change to 4 added a third, so
    // repeating level 2 sent nothing.
    EXPECT_EQ(log->snapshot().size(), 3u);
}

TEST_F(AIRobotTest, PuzzleStrengthIsSetOnce) {
    struct Case {
        int storedLevel;
        int engineCalls;
    };
    // Puzzle strength is level 5, sent to the engine as "level 6". From level 0 the first
    // setPuzzleAI sends it; from level 5 creation has already done so, and neither call adds
    // anything.
    for (const Case& c : {Case{0, 1}, Case{5, 0}}) {
        auto engineLog = std::make_shared<ScriptedEngine::Log>();
        auto robot = makeRobot(nullptr, engineLog, c.storedLevel);
        const std::size_t before = engineLog->snapshot().size();
        robot->setPuzzleAI();
        robot->setPuzzleAI();
        EXPECT_EQ(robot->getAiLevel(), 5);
        EXPECT_EQ(engineLog->count("level 6"), 1);
        EXPECT_EQ(engineLog->snapshot().size() - before, static_cast<std::size_t>(c.engineCalls));
    }
}

TEST_F(AIRobotTest, ResetRestartsTheEngineGame) {
    auto robot = makeRobot(nullptr);
    robot->resetRobot_sync();
    // One "init" comes from creation and one from the reset.
    EXPECT_EQ(log->count("init"), 2);
}

TEST_F(AIRobotTest, StopBeforeAnyRequestStartsNothing) {
    RecordingDelegate screen;
    auto robot = makeRobot(&screen);
    robot->runStopRobot();
    EXPECT_FALSE(robot->getIsRobotThinking());
    // A request made after the stop must be ignored, even though no worker had been started before
    // it.
    robot->runGenerateMove();
    robot.reset();
    AIRobot::waitForAllWorkers();
    EXPECT_EQ(log->count("generate"), 0);
    EXPECT_TRUE(screen.snapshot().empty());
}

TEST_F(AIRobotTest, StopWhileWaitingEndsTheWorker) {
    RecordingDelegate screen;
    auto robot = makeRobot(&screen);
    robot->runGenerateMove();
    // Once the code has arrived the worker has nothing left to serve, so the stop has to wake it
    // from its wait for a request.
    ASSERT_TRUE(screen.waitCodes(1));
    robot->runStopRobot();
    robot.reset();
    screen.die();
    // The engine's destruction shows that the worker has ended and not just gone quiet.
    ASSERT_TRUE(log->waitDestroyed());
    AIRobot::waitForAllWorkers();
    EXPECT_EQ(log->count("generate"), 1);
    EXPECT_FALSE(screen.deliveredAfterDeath);
}

// The board stops and destroys its robot, then the screen goes, all while the search is
// still running: the worker finishes on its own, and its move reaches nobody.
TEST_F(AIRobotTest, StopAndDestroyWhileSearchingDiscardsTheMove) {
    auto screen = std::make_unique<RecordingDelegate>();
    auto robot = makeRobot(screen.get());
    log->holdSearch = true;
    robot->runGenerateMove();
    // Makes sure the stop lands during the search and not before it.
    ASSERT_TRUE(log->waitSearchEntered());
    robot->runStopRobot();
    robot.reset();
    screen->die();
    // The stop flag may already have ended the held search; in that case this changes nothing for
    // it.
    log->release();
    ASSERT_TRUE(log->waitDestroyed());
    AIRobot::waitForAllWorkers();
    EXPECT_TRUE(screen->snapshot().empty());
    EXPECT_FALSE(screen->deliveredAfterDeath);
}

// A stop during a search asks the engine to cut it short: the worker ends without the
// test releasing the search, and its move reaches nobody.
TEST_F(AIRobotTest, StopWhileSearchingCancelsTheSearch) {
    RecordingDelegate screen;
    auto robot = makeRobot(&screen);
    log->holdSearch = true;
    robot->runGenerateMove();
    ASSERT_TRUE(log->waitSearchEntered());
    robot->runStopRobot();
    robot.reset();
    ASSERT_TRUE(log->waitDestroyed());
    AIRobot::waitForAllWorkers();
    // "cancel" is logged only when a held search sees the stop flag, so this proves how the search
    // ended.
    EXPECT_EQ(log->count("cancel"), 1);
    EXPECT_TRUE(screen.snapshot().empty());
}

TEST_F(AIRobotTest, DestroyWithoutExplicitStopIsSafe) {
    RecordingDelegate screen;
    auto robot = makeRobot(&screen);
    log->holdSearch = true;
    robot->runGenerateMove();
    ASSERT_TRUE(log->waitSearchEntered());
    // The destructor alone has to do what runStopRobot does: the move found by the running search
    // must not reach the screen.
    robot.reset();
    log->release();
    ASSERT_TRUE(log->waitDestroyed());
    AIRobot::waitForAllWorkers();
    EXPECT_TRUE(screen.snapshot().empty());
}

// A new game starts while the old robot's worker is still searching. The new robot's
// engine calls wait for the old search (one engine user at a time), and from then on only
// the new robot's screen gets moves.
TEST_F(AIRobotTest, NewRobotStartsWhileTheOldWorkerFinishes) {
    RecordingDelegate oldScreen;
    auto oldRobot = makeRobot(&oldScreen);
    log->holdSearch = true;
    oldRobot->runGenerateMove();
    ASSERT_TRUE(log->waitSearchEntered());
    oldRobot->runStopRobot();
    oldRobot.reset();

    auto newLog = std::make_shared<ScriptedEngine::Log>();
    RecordingDelegate newScreen;
    std::unique_ptr<AIRobot> newRobot;
    // Creating a robot calls into its engine, which may block until the old search ends. Doing it
    // on a second thread leaves this one free to call release().
    std::thread starter([&] { newRobot = makeRobot(&newScreen, newLog); });
    log->release();
    // newRobot is written by the starter thread, so it may be used only after the join.
    starter.join();

    newRobot->runGenerateMove();
    ASSERT_TRUE(newScreen.waitCodes(1));
    newRobot->onMove_sync({0, 0}, {1, 0});
    newRobot->runGenerateMove();
    ASSERT_TRUE(newScreen.waitCodes(2));
    newRobot->runStopRobot();
    newRobot.reset();
    AIRobot::waitForAllWorkers();
    EXPECT_TRUE(oldScreen.snapshot().empty());
    EXPECT_EQ(newScreen.snapshot().size(), 2u);
    EXPECT_EQ(newLog->count("generate"), 2);
}

// Two robots in turn reuse the process-wide request flag: a stopped robot's worker never
// serves a request meant for the next robot.
TEST_F(AIRobotTest, RequestsGoOnlyToTheirOwnRobot) {
    RecordingDelegate firstScreen;
    auto first = makeRobot(&firstScreen);
    first->runGenerateMove();
    ASSERT_TRUE(firstScreen.waitCodes(1));
    // Stopped but deliberately not destroyed, so the first robot still exists while the second one
    // is making requests.
    first->runStopRobot();

    auto secondLog = std::make_shared<ScriptedEngine::Log>();
    RecordingDelegate secondScreen;
    auto second = makeRobot(&secondScreen, secondLog);
    second->runGenerateMove();
    ASSERT_TRUE(secondScreen.waitCodes(1));
    second->runGenerateMove();
    ASSERT_TRUE(secondScreen.waitCodes(2));
    first.reset();
    second.reset();
    AIRobot::waitForAllWorkers();
    // The first engine searched once, for its own request; both later requests went to the second
    // robot.
    EXPECT_EQ(log->count("generate"), 1);
    EXPECT_EQ(firstScreen.snapshot().size(), 1u);
}

// The real HaQiKiD: a robot stopped mid-search (its search cancelled from the main thread)
// leaves the engine ready for the next game, whose robot answers normally.
TEST_F(AIRobotTest, RealHaqikidCancelledSearchLeavesTheNextGameIntact) {
    RecordingDelegate oldScreen;
    auto old = AIRobot::initWith(&oldScreen, AIRobot::EngineKind::HaQiKiD, 5);
    old->runGenerateMove();
    // Nothing waits for the search to begin, so the stop may arrive before it or in the middle of
    // it; the next game must work either way.
    old->runStopRobot();
    old.reset();

    RecordingDelegate screen;
    auto robot = AIRobot::initWith(&screen, AIRobot::EngineKind::HaQiKiD, 5);
    robot->runGenerateMove();
    ASSERT_TRUE(screen.waitCodes(1));
    // Bits 4 to 7 of the code hold the start row plus 3: 0xCACB gives 12, so row 9. A resignation,
    // code 0, would give -3 and fail the check.
    const int code = screen.snapshot()[0];
    // A first move of the side that moves first: from its half, engine rows 6-9.
    EXPECT_GE((code >> 4 & 15) - 3, 6) << std::hex << code;
    robot->runStopRobot();
    robot.reset();
    AIRobot::waitForAllWorkers();
}

TEST_F(AIRobotTest, DefaultFactoryBuildsTheRealEngines) {
    // The temporary engine lives until the end of this full expression, so the cast pointer is
    // compared with null and not kept.
    EXPECT_NE(
        dynamic_cast<AI_XQWLight*>(AIRobot::createEngine(AIRobot::EngineKind::XQWLight).get()),
        nullptr);
}

// Reports of position searches, as they arrive on the worker thread.
class ReportRecorder {
public:
    // The returned function points back to this recorder, which therefore has to exist until the
    // last report has come in. The tag tells which request a report belongs to.
    AIRobot::ReportCallback callback(std::string tag) {
        return [this, tag](const SearchReport& report) {
            std::lock_guard lock(m);
            tags.push_back(tag);
            reports.push_back(report);
            changed.notify_all();
        };
    }
    bool waitReports(std::size_t n) {
        std::unique_lock lock(m);
        return changed.wait_for(lock, kPatience, [&] { return tags.size() >= n; });
    }
    std::vector<std::string> snapshot() {
        std::lock_guard lock(m);
        return tags;
    }
    SearchReport first() {
        std::lock_guard lock(m);
        // at() throws when nothing has arrived, so call waitReports first.
        return reports.at(0);
    }

private:
    std::mutex m;
    std::condition_variable changed;
    std::vector<std::string> tags;
    std::vector<SearchReport> reports;
};

// The text serves as a label for the scripted engine, which logs it and ignores the depth.
SearchRequest requestFor(std::string fen) {
    SearchRequest request;
    request.fen = std::move(fen);
    request.depth = 3;
    return request;
}

TEST_F(AIRobotTest, APositionSearchReportsWhatTheEngineFound) {
    log->report.best = Move{{7, 2}, {4, 2}};
    log->report.scoreCp = 42;
    log->report.line = {log->report.best, Move{{7, 9}, {6, 7}}};
    ReportRecorder reports;
    auto robot = makeRobot(nullptr);
    robot->runSearchPosition(requestFor("A"), reports.callback("A"));
    ASSERT_TRUE(reports.waitReports(1));
    const SearchReport report = reports.first();
    EXPECT_EQ(report.best, (Move{{7, 2}, {4, 2}}));
    EXPECT_EQ(report.scoreCp, 42);
    EXPECT_EQ(report.line.size(), 2u);
    EXPECT_EQ(log->count("position A"), 1);
}

// Neither kind of request waits for a search in progress: each returns at once and is
// served after it.
TEST_F(AIRobotTest, RequestsDoNotWaitForTheSearchInProgress) {
    RecordingDelegate screen;
    ReportRecorder reports;
    auto robot = makeRobot(&screen);
    log->holdSearch = true;
    robot->runGenerateMove();
    ASSERT_TRUE(log->waitSearchEntered());
    // Made on another thread so that a request that blocks shows up as a timeout in the check
    // below. That check runs before release(), while the first search is still held.
    auto requests = std::async(std::launch::async, [&] {
        robot->runGenerateMove();
        robot->runSearchPosition(requestFor("B"), reports.callback("B"));
    });
    EXPECT_EQ(requests.wait_for(kPatience), std::future_status::ready);
    log->release();
    // The first code belongs to the held search, the second to the request queued behind it.
    ASSERT_TRUE(screen.waitCodes(2));
    ASSERT_TRUE(reports.waitReports(1));
    EXPECT_EQ(log->count("generate"), 2);
}

// A stop during a position search cuts it short (the test never releases it), drops its
// report, and leaves the robot serving moves and further searches.
TEST_F(AIRobotTest, StoppingAPositionSearchDropsItsReportAndTheRobotServesOn) {
    RecordingDelegate screen;
    ReportRecorder reports;
    auto robot = makeRobot(&screen);
    log->holdSearch = true;
    robot->runSearchPosition(requestFor("A"), reports.callback("A"));
    ASSERT_TRUE(log->waitSearchEntered());
    robot->runStopSearch();
    // The search has ended by itself once "cancel" is logged. Only then is release() called, to
    // clear holdSearch, which would otherwise hold the next search too.
    ASSERT_TRUE(log->waitCount("cancel", 1));
    log->release();
    robot->runGenerateMove();
    ASSERT_TRUE(screen.waitCodes(1));
    robot->runSearchPosition(requestFor("B"), reports.callback("B"));
    ASSERT_TRUE(reports.waitReports(1));
    // B's report arrives after A's search is over, so a report for A would already be in the list.
    EXPECT_EQ(reports.snapshot(), std::vector<std::string>{"B"});
    EXPECT_EQ(log->count("cancel"), 1);
}

// A newer position search supersedes the running one, which is cut short unreported.
TEST_F(AIRobotTest, ANewerPositionSearchSupersedesTheRunningOne) {
    ReportRecorder reports;
    auto robot = makeRobot(nullptr);
    log->holdSearch = true;
    robot->runSearchPosition(requestFor("A"), reports.callback("A"));
    ASSERT_TRUE(log->waitSearchEntered());
    // B is requested while A is still held, so A is certainly the running search when it is
    // superseded.
    robot->runSearchPosition(requestFor("B"), reports.callback("B"));
    log->release();
    ASSERT_TRUE(reports.waitReports(1));
    robot->runStopRobot();
    robot.reset();
    // Once all workers have finished no further report can arrive, so the list checked below is
    // final.
    AIRobot::waitForAllWorkers();
    EXPECT_EQ(reports.snapshot(), std::vector<std::string>{"B"});
    EXPECT_EQ(log->count("position B"), 1);
}

// The robot goes while a position search runs: the search is cut short and reports to
// nobody, and requests made after the stop start nothing.
TEST_F(AIRobotTest, StopAndDestroyDuringAPositionSearchThenRequestsAreIgnored) {
    ReportRecorder reports;
    auto robot = makeRobot(nullptr);
    log->holdSearch = true;
    robot->runSearchPosition(requestFor("A"), reports.callback("A"));
    ASSERT_TRUE(log->waitSearchEntered());
    robot->runStopRobot();
    // Both requests come after the stop but while the worker is still alive, so the robot has to
    // refuse them itself.
    robot->runSearchPosition(requestFor("B"), reports.callback("B"));
    robot->runGenerateMove();
    robot.reset();
    // This test never calls release(), so the engine can be destroyed only if the stop flag ended
    // the search.
    ASSERT_TRUE(log->waitDestroyed());
    AIRobot::waitForAllWorkers();
    EXPECT_TRUE(reports.snapshot().empty());
    EXPECT_EQ(log->count("position B"), 0);
    EXPECT_EQ(log->count("generate"), 0);
}

TEST_F(AIRobotTest, RequestsAfterAStopBeforeAnyWorkStartNoWorker) {
    ReportRecorder reports;
    auto robot = makeRobot(nullptr);
    robot->runStopRobot();
    robot->runSearchPosition(requestFor("A"), reports.callback("A"));
    robot.reset();
    // With no worker started there is nothing to wait for; had one been started by mistake, its
    // calls would be in the log by the time this returns.
    AIRobot::waitForAllWorkers();
    EXPECT_TRUE(reports.snapshot().empty());
    EXPECT_EQ(log->count("position A"), 0);
}

} // namespace
