#pragma once

#include "HeadlessApp.h"
#include "data/UserModel.h"
#include "scenes/GameScene.h"

#include <string>

namespace rl::test {

// A game screen on the headless app, over a user model reset to a known state: human
// first, XQWLight at the lowest level, skin 1, no saved games, the tutorial already seen.
class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a fresh game screen of the mode and runs one frame.
    GameScene* open(GAME_MODE mode);
    // Plays an ICCS move as a player would (tap the piece, tap its suggestion) and lets it
    // animate; false when the piece cannot be selected or the cell is not offered.
    bool play(const std::string& iccs);
    // Runs frames until the board holds the number of moves, giving the computer's worker
    // up to a minute of wall time; false when it did not get there.
    bool framesUntilMoves(size_t moves);

    HeadlessApp app;
    UserModel* model = nullptr;
    GameScene* screen = nullptr;
};

} // namespace rl::test
