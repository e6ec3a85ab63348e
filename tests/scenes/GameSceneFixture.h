#pragma once

#include "HeadlessApp.h"
#include "data/UserModel.h"
#include "scenes/GameScene.h"

#include <string>

namespace rl::test {

// A game saved one move before green's general is mated (94 plies, red to move); the
// mating move is g8f8. Stored as a two-player game, or as a game against the computer.
inline constexpr const char* kOneBeforeMate =
    "0171072711030838430004041777012027050636450808485000360428685232406057172666502326564414"
    "0802032312907311164634050858472702070422070201118898518130343130305040313858750408474131"
    "1747340418783112120242101245441406362404107294151041401217363211129075150635350401413111"
    "21312403053633040545040508388504088584041635341511222515043335051223251415868414053434041"
    "333641400725405062615040";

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
