#pragma once

#include "ai/AIEngine.h"
#include "ai/AIRobotDelegate.h"
#include "ai/Position.h"
#include "ai/SearchRequest.h"
#include "game/Move.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

// Process-wide robot synchronisation, shared by every robot: `cv_m` guards the request
// flags of every robot (held only for a moment, never during a search); `cv` wakes
// waiting workers; `threadIDx` is 1 while a move has been requested and not yet taken by
// a worker, 0 otherwise. The engines' static state has a lock of its own inside the
// robot, held for every engine call on any thread.
extern std::mutex cv_m;
extern std::condition_variable cv;
extern int threadIDx;

// The computer opponent and the one door to the engines: owns one engine and runs its
// searches on a worker thread. The engine kind and level are passed in by the caller.
//
// Every operation runs on the main thread. Requests never wait for a search: the worker
// starts on the first request, takes one request at a time and hands each result over on
// its own thread. Two kinds of request:
// - a game move (runGenerateMove): the engine searches its game position, plays the move
//   and the move code goes to the delegate's onMoveGeneratedByAI; exactly one move per
//   request;
// - a position search (runSearchPosition): the engine is set up at the request's position
//   and its best move, score and line go to the request's callback. A new position search
//   supersedes one not yet reported, and runStopSearch cancels the one in progress; its
//   report is then never delivered. The engine's game is the searched position afterwards.
//
// Shutdown: runStopRobot ends the robot for good without waiting. The search in progress
// of either kind ends at its next check of the stop flag and its result is discarded; once
// runStopRobot (or the destructor) has returned, no delegate or callback is called again.
// The worker shares the engine and the flags with the robot (not the robot itself), so
// the robot may be destroyed at once while the worker winds down.
class AIRobot {
public:
    // External: a player's UCI engine as a child process (the default one found on the
    // PATH), with XQWLight following the game to play whenever it gives no move.
    enum class EngineKind { XQWLight, HaQiKiD, External };
    using EngineFactory = std::function<std::unique_ptr<AIEngine>(EngineKind)>;
    // Called on the worker thread with the report of a position search.
    using ReportCallback = std::function<void(const SearchReport&)>;

    // The levels: 0-5 search to a depth (the engine gets level + 1), 6-8 by time.
    static constexpr int kOneSecondLevel = 6;
    static constexpr int kMaxLevel = 8;
    // A timed level's milliseconds a move (1, 5, 30 seconds); 0 for a depth level.
    static int moveTimeOfLevel(int level);

    // Creates a robot with the engine of that kind, initialised and set to `level` (an
    // AI level 0-8). The factory seam lets tests drive the
    // protocol with a scripted engine.
    static std::unique_ptr<AIRobot> initWith(AIRobotDelegate* delegate, EngineKind kind, int level);
    static std::unique_ptr<AIRobot> initWith(AIRobotDelegate* delegate, EngineKind kind, int level,
                                             const EngineFactory& factory);
    static std::unique_ptr<AIEngine> createEngine(EngineKind kind);
    // A robot over an engine with an instance of its own (hasOwnState): made, initialised
    // and searching without ever waiting for the other robots' engines.
    static std::unique_ptr<AIRobot> initWithOwnEngine(AIRobotDelegate* delegate,
                                                      std::unique_ptr<AIEngine> engine, int level);

    // True exactly for the engine name "HaQiKiD".
    static bool _convertStringToAIType(const std::string& name);
    // The stored engine name of the player's UCI engine.
    static constexpr const char* PLAYER_ENGINE_NAME = "UCI";
    // The engine a stored engine name selects: HaQiKiD for exactly "HaQiKiD", External for
    // exactly PLAYER_ENGINE_NAME, else XQWLight.
    static EngineKind engineKindOf(const std::string& name);
    // The int handed to onMoveGeneratedByAI for an engine-frame move.
    static int encodeMove(int r1, int c1, int r2, int c2);
    // A move code as a move on the board grid, and back. The engine frame depends on who
    // moved first: the computer (the top side) or the human.
    static Move moveOfCode(int code, bool computerMovesFirst);
    static int codeOfMove(const Move& move, bool computerMovesFirst);

    // Blocks until every worker thread has ended. Only for a process or test that has
    // stopped all its robots, so that no worker outlives it.
    static void waitForAllWorkers();

    virtual ~AIRobot();
    AIRobot(const AIRobot&) = delete;
    AIRobot& operator=(const AIRobot&) = delete;

    void runGenerateMove();
    void runStopRobot();
    void onMove_sync(Position from, Position to);
    // The same for a move on the board grid.
    void onMove_sync(const Move& move, bool computerMovesFirst);
    void resetRobot_sync();
    // Takes the AI level now stored (0-8); the engine hears of it only when it changed.
    void updateAILevel(int level);
    void setPuzzleAI();

    // Searches the request's position on the worker; `onReport` gets the result there.
    void runSearchPosition(SearchRequest request, ReportCallback onReport);
    // Cancels the position search in progress or waiting; its report is dropped. The
    // robot stays ready for more requests.
    void runStopSearch();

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

    // The state the robot and its worker share (defined with the robot's code).
    struct Shared;

private:
    AIRobot();
    void startWorker();
    static void _generateMove(std::shared_ptr<Shared> shared);

    std::string aiName;
    int aiLevel = 0;
    bool isFirstMove = true;
    // Engine, delegate slot, requests and stop flags; the worker holds its own reference.
    std::shared_ptr<Shared> shared;
};
