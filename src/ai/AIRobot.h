#pragma once

#include "ai/AIEngine.h"
#include "ai/AIRobotDelegate.h"
#include "ai/Position.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

// Process-wide robot synchronisation, shared by every robot: `cv_m` guards the engines'
// static state (every engine call, on any thread, runs with it held) and the request
// flags; `cv` wakes waiting workers; `threadIDx` is 1 while a move has been requested and
// not yet taken by a worker, 0 otherwise.
extern std::mutex cv_m;
extern std::condition_variable cv;
extern int threadIDx;

// The computer opponent: owns one engine and runs its search on a worker thread.
//
// Every operation runs on the main thread. The worker starts on the first
// runGenerateMove, searches once per request with `cv_m` held and hands each move code to
// the delegate on its own thread. A request made while a search runs blocks until that
// search has been delivered.
//
// Shutdown: runStopRobot never waits for a search. The worker shares the engine and the
// delegate slot with the robot (not the robot itself), so the robot may be destroyed right
// after the stop while the worker still searches; the worker's result is then discarded,
// and once runStopRobot (or the destructor) has returned, the delegate is never called
// again. The engines' static state stays single-threaded because a new robot's engine calls
// take `cv_m`, which an old worker holds for as long as its last search runs.
class AIRobot {
public:
    enum class EngineKind { XQWLight, HaQiKiD };
    using EngineFactory = std::function<std::unique_ptr<AIEngine>(EngineKind)>;

    // Creates a robot with the engine named in the user model, initialised and set to the
    // stored level. The factory seam lets tests drive the protocol with a scripted engine.
    static std::unique_ptr<AIRobot> initWith(AIRobotDelegate* delegate);
    static std::unique_ptr<AIRobot> initWith(AIRobotDelegate* delegate,
                                             const EngineFactory& factory);
    static std::unique_ptr<AIEngine> createEngine(EngineKind kind);

    // True exactly for the engine name "HaQiKiD".
    static bool _convertStringToAIType(const std::string& name);
    // The int handed to onMoveGeneratedByAI for an engine-frame move.
    static int encodeMove(int r1, int c1, int r2, int c2);

    // Blocks until every worker thread has ended. Only for a process or test that has
    // stopped all its robots, so that no worker outlives it.
    static void waitForAllWorkers();

    virtual ~AIRobot();
    AIRobot(const AIRobot&) = delete;
    AIRobot& operator=(const AIRobot&) = delete;

    void runGenerateMove();
    void runStopRobot();
    void onMove_sync(Position from, Position to);
    void resetRobot_sync();
    void updateAILevel();
    void setPuzzleAI();

    virtual std::string getAiName() const { return aiName; }
    virtual void setAiName(std::string name) { aiName = std::move(name); }
    virtual int getAiLevel() const { return aiLevel; }
    virtual void setAiLevel(int level) { aiLevel = level; }
    virtual AIEngine* getAiEngine() const;
    virtual AIRobotDelegate* getDelegate() const;
    virtual void setDelegate(AIRobotDelegate* delegate);
    virtual bool getIsFirstMove() const { return isFirstMove; }
    virtual bool getIsRobotThinking() const;
    virtual void setIsRobotThinking(bool thinking);

private:
    struct Shared;

    AIRobot();
    static void _generateMove(std::shared_ptr<Shared> shared);

    std::string aiName;
    int aiLevel = 0;
    bool isFirstMove = true;
    // Engine, delegate slot and worker flags; the worker holds its own reference.
    std::shared_ptr<Shared> shared;
};
