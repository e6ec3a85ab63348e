#include "ai/AIRobot.h"

#include "ai/MoveCode.h"
#include "log/Log.h"

#include <atomic>
#include <optional>
#include <thread>

std::mutex cv_m;
std::condition_variable cv;
int threadIDx = 0;

namespace {
// Live worker threads, guarded by cv_m.
int liveWorkers = 0;

// The engines keep their state in static storage shared by every robot: every engine call,
// on any thread, runs with this lock held. A search holds it for as long as it runs, so it
// is never taken by a request, only by the engine calls themselves.
std::mutex& engineMutex() {
    static std::mutex mutex;
    return mutex;
}

// Sets the engine to a level: a depth for the six depth levels, a move time for the rest.
void applyLevel(AIEngine& engine, int level) {
    const int ms = AIRobot::moveTimeOfLevel(level);
    engine.setMoveTime(ms);
    if (ms == 0) {
        engine.setDifficultyLevel(level + 1);
    }
}
} // namespace

// A position search waiting for the worker or running on it.
struct SearchJob {
    SearchRequest request;
    AIRobot::ReportCallback onReport;
    unsigned generation = 0;
};

// What the robot and its worker share. The engine lives as long as either holds it, so a
// worker still winding down after its robot is gone keeps a valid engine.
//
// `thinking` is the robot's isRobotThinking; it is cleared once, by the stop, under
// `deliverMutex`, and every delivery checks it under that mutex, so nothing is delivered
// after a stop has returned. `moveStop` and `jobStop` are the flags the engine polls
// during a game-move and a position search. `jobGeneration` names the position search
// that may still report: every new position search and every runStopSearch moves it on.
struct AIRobot::Shared {
    std::unique_ptr<AIEngine> engine;
    std::mutex deliverMutex;
    AIRobotDelegate* delegate = nullptr; // guarded by deliverMutex
    std::atomic<bool> thinking{true};
    std::atomic<bool> moveStop{false};
    std::atomic<bool> jobStop{false};
    std::atomic<unsigned> jobGeneration{0};
    bool requested = false;       // guarded by cv_m
    std::optional<SearchJob> job; // guarded by cv_m
    // The lock of an engine with an instance of its own, in place of engineMutex().
    std::mutex ownEngineMutex;

    std::mutex& engineLock() {
        return engine && engine->hasOwnState() ? ownEngineMutex : engineMutex();
    }
};

AIRobot::AIRobot() : shared(std::make_shared<Shared>()) {}

AIRobot::~AIRobot() {
    XQ_ENTER("virtual AIRobot::~AIRobot()");
    runStopRobot();
}

bool AIRobot::_convertStringToAIType(const std::string& name) {
    return name == "HaQiKiD";
}

AIRobot::EngineKind AIRobot::engineKindOf(const std::string& name) {
    if (name == PLAYER_ENGINE_NAME) {
        return EngineKind::External;
    }
    return _convertStringToAIType(name) ? EngineKind::HaQiKiD : EngineKind::XQWLight;
}

int AIRobot::moveTimeOfLevel(int level) {
    switch (level) {
    case kOneSecondLevel:
        return 1000;
    case kOneSecondLevel + 1:
        return 5000;
    case kOneSecondLevel + 2:
        return 30000;
    default:
        return 0;
    }
}

int AIRobot::encodeMove(int r1, int c1, int r2, int c2) {
    return movecode::encode(r1, c1, r2, c2);
}

Move AIRobot::moveOfCode(int code, bool computerMovesFirst) {
    const movecode::GridMove m = movecode::toGrid(movecode::decode(code), computerMovesFirst);
    return Move{Cell{m.fromCol, m.fromRow}, Cell{m.toCol, m.toRow}};
}

int AIRobot::codeOfMove(const Move& move, bool computerMovesFirst) {
    return movecode::encode(movecode::toEngine(
        movecode::GridMove{move.from.col, move.from.row, move.to.col, move.to.row},
        computerMovesFirst));
}

std::unique_ptr<AIRobot> AIRobot::initWith(AIRobotDelegate* delegate, EngineKind kind, int level) {
    return initWith(delegate, kind, level, &AIRobot::createEngine);
}

std::unique_ptr<AIRobot> AIRobot::initWith(AIRobotDelegate* delegate, EngineKind kind, int level,
                                           const EngineFactory& factory) {
    XQ_ENTER("static AIRobot *AIRobot::initWith(AIRobotDelegate *)");
    std::unique_ptr<AIRobot> robot(new AIRobot());
    robot->aiName = kind == EngineKind::HaQiKiD    ? "HaQiKiD"
                    : kind == EngineKind::External ? PLAYER_ENGINE_NAME
                                                   : "XQWLight";
    robot->aiLevel = level;
    {
        // Creating an engine sets up its static state too, which an old robot's worker may
        // still be winding down on.
        std::lock_guard lock(engineMutex());
        robot->shared->engine = factory(kind);
        robot->shared->engine->initGame();
        applyLevel(*robot->shared->engine, robot->aiLevel);
    }
    robot->shared->delegate = delegate;
    return robot;
}

std::unique_ptr<AIRobot> AIRobot::initWithOwnEngine(AIRobotDelegate* delegate,
                                                    std::unique_ptr<AIEngine> engine, int level) {
    std::unique_ptr<AIRobot> robot(new AIRobot());
    robot->aiName = "XQWLight";
    robot->aiLevel = level;
    robot->shared->engine = std::move(engine);
    {
        std::lock_guard lock(robot->shared->engineLock());
        robot->shared->engine->initGame();
        applyLevel(*robot->shared->engine, robot->aiLevel);
    }
    robot->shared->delegate = delegate;
    return robot;
}

AIEngine* AIRobot::getAiEngine() const {
    return shared->engine.get();
}

AIRobotDelegate* AIRobot::getDelegate() const {
    std::lock_guard lock(shared->deliverMutex);
    return shared->delegate;
}

void AIRobot::setDelegate(AIRobotDelegate* delegate) {
    std::lock_guard lock(shared->deliverMutex);
    shared->delegate = delegate;
}

bool AIRobot::getIsRobotThinking() const {
    return shared->thinking.load();
}

// A stopped robot is never restarted, so only clearing the flag has an effect.
void AIRobot::setIsRobotThinking(bool thinking) {
    if (!thinking) {
        runStopRobot();
    }
}

// The thread is detached because nothing joins it: the robot may be gone long before its
// worker ends. The caller has queued the first request.
void AIRobot::startWorker() {
    isFirstMove = false;
    {
        std::lock_guard lock(cv_m);
        ++liveWorkers;
    }
    std::thread(&AIRobot::_generateMove, shared).detach();
}

void AIRobot::runGenerateMove() {
    XQ_ENTER("void AIRobot::runGenerateMove()");
    if (!shared->thinking.load()) {
        return;
    }
    {
        std::lock_guard lock(cv_m);
        threadIDx = 1;
        shared->requested = true;
    }
    if (isFirstMove) {
        startWorker();
        return;
    }
    cv.notify_all();
}

void AIRobot::runSearchPosition(SearchRequest request, ReportCallback onReport) {
    XQ_ENTER("void AIRobot::runSearchPosition(SearchRequest, ReportCallback)");
    if (!shared->thinking.load()) {
        return;
    }
    {
        std::lock_guard lock(cv_m);
        const unsigned generation = ++shared->jobGeneration;
        shared->job = SearchJob{std::move(request), std::move(onReport), generation};
        // A position search still running is superseded.
        shared->jobStop.store(true);
    }
    if (isFirstMove) {
        startWorker();
        return;
    }
    cv.notify_all();
}

void AIRobot::runStopSearch() {
    XQ_ENTER("void AIRobot::runStopSearch()");
    std::lock_guard deliver(shared->deliverMutex);
    std::lock_guard lock(cv_m);
    ++shared->jobGeneration;
    shared->job.reset();
    shared->jobStop.store(true);
}

// Never waits for a search: the flags the engine polls are raised, and the worker, which
// holds `cv_m` only between searches, is woken so that it leaves its loop.
void AIRobot::runStopRobot() {
    XQ_ENTER("void AIRobot::runStopRobot()");
    {
        std::lock_guard lock(shared->deliverMutex);
        if (!shared->thinking.load()) {
            return;
        }
        shared->thinking.store(false);
    }
    shared->moveStop.store(true);
    shared->jobStop.store(true);
    if (isFirstMove) {
        // No worker was ever started: nothing to wake, and none will start now.
        isFirstMove = false;
        return;
    }
    { std::lock_guard lock(cv_m); }
    cv.notify_all();
}

void AIRobot::onMove_sync(Position from, Position to) {
    XQ_ENTER("void AIRobot::onMove_sync(Position, Position)");
    std::lock_guard lock(shared->engineLock());
    shared->engine->onHumanMove(from.row, from.col, to.row, to.col);
}

void AIRobot::onMove_sync(const Move& move, bool computerMovesFirst) {
    const movecode::EngineMove m = movecode::decode(codeOfMove(move, computerMovesFirst));
    onMove_sync(Position{m.r1, m.c1}, Position{m.r2, m.c2});
}

void AIRobot::resetRobot_sync() {
    XQ_ENTER("void AIRobot::resetRobot_sync()");
    std::lock_guard lock(shared->engineLock());
    shared->engine->initGame();
}

void AIRobot::updateAILevel(int level) {
    XQ_ENTER("void AIRobot::updateAILevel()");
    if (level == aiLevel) {
        return;
    }
    aiLevel = level;
    std::lock_guard lock(shared->engineLock());
    applyLevel(*shared->engine, aiLevel);
}

void AIRobot::setPuzzleAI() {
    XQ_ENTER("void AIRobot::setPuzzleAI()");
    if (aiLevel == 5) {
        return;
    }
    aiLevel = 5;
    std::lock_guard lock(shared->engineLock());
    applyLevel(*shared->engine, aiLevel);
}

namespace {

// One game move: the engine searches its game position, polling `moveStop`, and the code
// goes to the delegate unless the robot was stopped meanwhile.
void searchGameMove(AIRobot::Shared& shared) {
    int r1 = 0;
    int c1 = 0;
    int r2 = 0;
    int c2 = 0;
    {
        std::lock_guard engine(shared.engineLock());
        if (shared.moveStop.load()) {
            return;
        }
        shared.engine->setSearchStop(&shared.moveStop);
        shared.engine->generateMove(&r1, &c1, &r2, &c2);
        shared.engine->setSearchStop(nullptr);
    }
    const int code = AIRobot::encodeMove(r1, c1, r2, c2);
    std::lock_guard deliver(shared.deliverMutex);
    if (shared.thinking.load() && shared.delegate != nullptr) {
        shared.delegate->onMoveGeneratedByAI(code);
    }
}

// One position search, polling `jobStop`; reported unless superseded, cancelled or stopped.
void searchPosition(AIRobot::Shared& shared, const SearchJob& job) {
    SearchReport report;
    {
        std::lock_guard engine(shared.engineLock());
        if (shared.jobStop.load() || shared.jobGeneration.load() != job.generation) {
            return;
        }
        shared.engine->setSearchStop(&shared.jobStop);
        report = shared.engine->searchPosition(job.request);
        shared.engine->setSearchStop(nullptr);
    }
    std::lock_guard deliver(shared.deliverMutex);
    if (shared.thinking.load() && shared.jobGeneration.load() == job.generation && job.onReport) {
        job.onReport(report);
    }
}

} // namespace

// The worker loop. It touches only `shared`, never the robot, and holds `cv_m` only
// while it looks at the requests.
void AIRobot::_generateMove(std::shared_ptr<Shared> shared) {
    std::unique_lock lock(cv_m);
    while (true) {
        cv.wait(lock, [&] {
            return !shared->thinking.load() || shared->requested || shared->job.has_value();
        });
        if (!shared->thinking.load()) {
            break;
        }
        if (shared->requested) {
            shared->requested = false;
            threadIDx = 0;
            lock.unlock();
            searchGameMove(*shared);
        } else {
            const SearchJob job = std::move(*shared->job);
            shared->job.reset();
            shared->jobStop.store(false);
            lock.unlock();
            searchPosition(*shared, job);
        }
        lock.lock();
    }
    lock.unlock();
    if (shared->engine && shared->engine->hasOwnState()) {
        shared.reset();
    } else {
        // The engine may be released here, on this thread, while another robot's engine
        // calls run.
        std::lock_guard engine(engineMutex());
        shared.reset();
    }
    // The notify stays under the lock: once a waiter in waitForAllWorkers has seen the
    // count drop, this thread touches nothing more.
    lock.lock();
    --liveWorkers;
    cv.notify_all();
}

void AIRobot::waitForAllWorkers() {
    std::unique_lock lock(cv_m);
    cv.wait(lock, [] { return liveWorkers == 0; });
}
