#pragma once

#include "ai/AIEngine.h"

#include <functional>
#include <memory>
#include <string>

// The XQWLight engine behind the robot's AIEngine interface. Holds no data: the engine's
// state is the static instance behind the XQWLight_* functions, shared by every adapter.
class AI_XQWLight : public AIEngine {
public:
    // Turns an asset name into a full path ("" when it is not found). src/ai cannot use
    // the engine layer's FileUtils, so the game installs its lookup here at start-up,
    // before the first game; tests install their own. Until then no book is found.
    using AssetLookup = std::function<std::string(const std::string& name)>;
    static void setAssetLookup(AssetLookup lookup);
    // The installed lookup's answer for the name; "" when none is installed.
    static std::string findAsset(const std::string& name);

    // The adapter, with the engine's depth set to 3. The caller owns it.
    static std::unique_ptr<AI_XQWLight> init();

    // level is clamped to 1..10 and becomes the search depth.
    int setDifficultyLevel(int level) override;
    // New engine game at the start array, then the book "BOOK.DAT" is (re)loaded.
    int initGame() override;
    int generateMove(int* r1, int* c1, int* r2, int* c2) override;
    int onHumanMove(int r1, int c1, int r2, int c2) override;
    std::string getInfo() override;
    void setSearchStop(const std::atomic<bool>* stop) override;
    // A move time searches with late-move reductions; 0 goes back to the plain search.
    void setMoveTime(int ms) override;
    // Iterative deepening to the request's depth (or the level's) on wall time, without
    // the book; the line is the principal variation of the last finished iteration.
    SearchReport searchPosition(const SearchRequest& request) override;
};
