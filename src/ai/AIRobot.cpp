#include "ai/AIRobot.h"

#include "ai/MoveCode.h"
#include "data/UserModel.h"
#include "log/Log.h"

#include <atomic>
#include <thread>

std::mutex cv_m;
std::condition_variable cv;
int threadIDx = 0;

namespace {
// Live worker threads, guarded by cv_m.
int liveWorkers = 0;
} // namespace

// What the robot and its worker share. The engine lives as long as either holds it, so a
// worker still searching after its robot is gone keeps a valid engine.
//
// `thinking` is the robot's isRobotThinking. It is atomic so that a stop never has to wait
// for `cv_m` while a search holds it; `searching` tells the stopping thread whether the
// worker will look at `thinking` again on its own before it waits (see runStopRobot).
// `delegate` is read by the worker only under `deliverMutex`, which the stop takes when it
// clears `thinking`, so no delivery can begin after a stop has returned.
struct AIRobot::Shared {
    std::unique_ptr<AIEngine> engine;
    std::mutex deliverMutex;
    AIRobotDelegate* delegate = nullptr;
    std::atomic<bool> thinking{true};
    std::atomic<bool> searching{false};
    bool requested = false; // guarded by cv_m
};

AIRobot::AIRobot() : shared(std::make_shared<Shared>()) {}

AIRobot::~AIRobot() {
    XQ_ENTER("virtual AIRobot::~AIRobot()");
    runStopRobot();
}

bool AIRobot::_convertStringToAIType(const std::string& name) {
    return name == "HaQiKiD";
}

int AIRobot::encodeMove(int r1, int c1, int r2, int c2) {
    return movecode::encode(r1, c1, r2, c2);
}

std::unique_ptr<AIRobot> AIRobot::initWith(AIRobotDelegate* delegate) {
    return initWith(delegate, &AIRobot::createEngine);
}

std::unique_ptr<AIRobot> AIRobot::initWith(AIRobotDelegate* delegate,
                                           const EngineFactory& factory) {
    XQ_ENTER("static AIRobot *AIRobot::initWith(AIRobotDelegate *)");
    std::unique_ptr<AIRobot> robot(new AIRobot());
    UserModel* model = UserModel::getInstance();
    robot->aiName = model->getAIName();
    const EngineKind kind =
        _convertStringToAIType(robot->aiName) ? EngineKind::HaQiKiD : EngineKind::XQWLight;
    robot->aiLevel = model->getAILevel();
    {
        // Creating an engine sets up its static state too, which an old robot's worker may
        // still be searching on.
        std::lock_guard lock(cv_m);
        robot->shared->engine = factory(kind);
        robot->shared->engine->initGame();
        robot->shared->engine->setDifficultyLevel(robot->aiLevel + 1);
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

void AIRobot::runGenerateMove() {
    XQ_ENTER("void AIRobot::runGenerateMove()");
    if (isFirstMove) {
        isFirstMove = false;
        {
            std::lock_guard lock(cv_m);
            ++liveWorkers;
        }
        // The thread's start is the first request; detached because nothing joins it: the
        // robot may be gone long before its worker ends.
        std::thread(&AIRobot::_generateMove, shared).detach();
        return;
    }
    {
        std::lock_guard lock(cv_m);
        threadIDx = 1;
        shared->requested = true;
    }
    cv.notify_all();
}

// Stops without waiting for a running search. After `thinking` is cleared under
// `deliverMutex` no move reaches the delegate. The worker must still be woken if it waits:
// when it is searching (`searching` seen true after `thinking` was cleared) it reads
// `thinking` again before it waits, so nothing more is needed; otherwise it holds `cv_m`
// at most for a flag check, and a notify under `cv_m` wakes it.
void AIRobot::runStopRobot() {
    XQ_ENTER("void AIRobot::runStopRobot()");
    {
        std::lock_guard lock(shared->deliverMutex);
        if (!shared->thinking.load()) {
            return;
        }
        shared->thinking.store(false);
    }
    if (isFirstMove) {
        // No worker was ever started: nothing to wake, and none will start now.
        isFirstMove = false;
        return;
    }
    if (shared->searching.load()) {
        // Its result is thrown away: let the engine end the search early, so that the next
        // robot (whose engine calls wait for this search) starts soon.
        shared->engine->cancelSearch();
        return;
    }
    { std::lock_guard lock(cv_m); }
    cv.notify_all();
}

void AIRobot::onMove_sync(Position from, Position to) {
    XQ_ENTER("void AIRobot::onMove_sync(Position, Position)");
    std::lock_guard lock(cv_m);
    shared->engine->onHumanMove(from.row, from.col, to.row, to.col);
}

void AIRobot::resetRobot_sync() {
    XQ_ENTER("void AIRobot::resetRobot_sync()");
    std::lock_guard lock(cv_m);
    shared->engine->initGame();
}

void AIRobot::updateAILevel() {
    XQ_ENTER("void AIRobot::updateAILevel()");
    const int level = UserModel::getInstance()->getAILevel();
    if (level == aiLevel) {
        return;
    }
    aiLevel = level;
    std::lock_guard lock(cv_m);
    shared->engine->setDifficultyLevel(aiLevel + 1);
}

void AIRobot::setPuzzleAI() {
    XQ_ENTER("void AIRobot::setPuzzleAI()");
    if (aiLevel == 5) {
        return;
    }
    aiLevel = 5;
    std::lock_guard lock(cv_m);
    shared->engine->setDifficultyLevel(6);
}

// The worker loop. It touches only `shared`, never the robot. `searching` is raised before
// `thinking` is read for a search, so a stop that saw `searching` false is certain to be
// seen here before the engine is called.
void AIRobot::_generateMove(std::shared_ptr<Shared> shared) {
    {
        std::unique_lock lock(cv_m);
        while (true) {
            shared->searching.store(true);
            if (!shared->thinking.load()) {
                break;
            }
            int r1 = 0;
            int c1 = 0;
            int r2 = 0;
            int c2 = 0;
            shared->engine->generateMove(&r1, &c1, &r2, &c2);
            shared->searching.store(false);
            const int code = encodeMove(r1, c1, r2, c2);
            {
                std::lock_guard deliver(shared->deliverMutex);
                if (shared->thinking.load() && shared->delegate != nullptr) {
                    shared->delegate->onMoveGeneratedByAI(code);
                }
            }
            cv.wait(lock, [&] { return !shared->thinking.load() || shared->requested; });
            if (!shared->thinking.load()) {
                break;
            }
            shared->requested = false;
            threadIDx = 0;
        }
        shared->searching.store(false);
    }
    // The engine may be released here, on this thread; take the lock for it so that no
    // other engine call runs at the same moment. The notify stays under the lock: once a
    // waiter in waitForAllWorkers has seen the count drop, this thread touches nothing more.
    std::lock_guard lock(cv_m);
    shared.reset();
    --liveWorkers;
    cv.notify_all();
}

void AIRobot::waitForAllWorkers() {
    std::unique_lock lock(cv_m);
    cv.wait(lock, [] { return liveWorkers == 0; });
}
