#pragma once

#include "ai/AIEngine.h"

#include <memory>
#include <string>

namespace xqwlight {
class Engine;
}

// An XQWLight engine with an instance of its own, for position searches (hints, the
// analysis) beside a game: it shares no state with the game's engines, so its searches
// neither disturb nor wait for the game's robot. Searches with late-move reductions and
// without the book. Game moves are not its purpose but work (to its depth, 7 by default).
class AI_XQWLightAnalyst : public AIEngine {
public:
    AI_XQWLightAnalyst();
    ~AI_XQWLightAnalyst() override;

    // level is clamped to 1..10 and becomes the depth of requests without one.
    int setDifficultyLevel(int level) override;
    int initGame() override;
    int generateMove(int* r1, int* c1, int* r2, int* c2) override;
    int onHumanMove(int r1, int c1, int r2, int c2) override;
    std::string getInfo() override;
    void setSearchStop(const std::atomic<bool>* stop) override;
    SearchReport searchPosition(const SearchRequest& request) override;
    bool hasOwnState() const override { return true; }

private:
    std::unique_ptr<xqwlight::Engine> engine;
};
