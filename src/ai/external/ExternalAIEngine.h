#pragma once

#include "ai/AIEngine.h"
#include "ai/external/ExternalEngine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A player's UCI engine behind the robot's engine interface, with a built-in engine that
// follows the game move by move and plays or searches in its place whenever the player's
// engine gives no move (it could not start, died, hung, named an illegal move or
// nonsense). The robot calls it on its worker thread, one call at a time; the waits for
// the player's engine happen there, polling the robot's stop flag.
//
// The engine frame's first mover is red in the engine's FEN: engine row r is rank 9 - r.
class ExternalAIEngine : public AIEngine {
public:
    // Called on the robot's worker with what went wrong and who played instead; a failure
    // of the same kind is told once until the engine gives a move again.
    using ProblemCallback = std::function<void(const std::string& problem)>;

    // Time a move by level (the robot's level + 1, 1-6; the puzzle level 6 too).
    static constexpr int MOVETIME_MS[] = {200, 400, 700, 1000, 1500, 2000};

    // fallbackName names the fallback in the problems told ("XQWLight plays instead").
    ExternalAIEngine(external::EngineSettings settings, std::unique_ptr<AIEngine> fallback,
                     std::string fallbackName, ProblemCallback onProblem = {});
    // The default engine (EngineDiscovery.h) when installed; without it every move and
    // search is the fallback's, and the problem told says that no engine was found.
    static std::unique_ptr<ExternalAIEngine> withDefaultEngine(std::unique_ptr<AIEngine> fallback,
                                                               std::string fallbackName);
    // The player's engine (findPlayerEngine: the program named, else the default one), the
    // same way.
    static std::unique_ptr<ExternalAIEngine> withPlayerEngine(const std::string& named,
                                                              std::unique_ptr<AIEngine> fallback,
                                                              std::string fallbackName,
                                                              ProblemCallback onProblem);

    int setDifficultyLevel(int level) override;
    // A timed level: the player's engine gets the time itself, the fallback the same.
    void setMoveTime(int ms) override;
    int initGame() override;
    int generateMove(int* r1, int* c1, int* r2, int* c2) override;
    int onHumanMove(int r1, int c1, int r2, int c2) override;
    // The player's engine's name.
    std::string getInfo() override;
    void setSearchStop(const std::atomic<bool>* stop) override;
    SearchReport searchPosition(const SearchRequest& request) override;

private:
    // Waits for the report, telling the engine to stop once the stop flag is raised.
    external::SearchReport await(std::future<external::SearchReport> future);
    // Tells what went wrong with the engine and what the fallback does instead.
    void reportProblem(external::SearchStatus status, const std::string& problem,
                       const char* instead);

    external::ExternalEngine engine_;
    std::unique_ptr<AIEngine> fallback_;
    std::string fallbackName_;
    ProblemCallback onProblem_;
    std::optional<external::SearchStatus> lastProblem_; // the kind of failure last told
    FenPosition start_{};
    std::vector<Move> moves_;
    int movetimeMs_ = MOVETIME_MS[2];
    const std::atomic<bool>* stop_ = nullptr;
};
