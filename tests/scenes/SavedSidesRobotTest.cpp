#include "GameSceneFixture.h"
#include "game/Board.h"

#include <gtest/gtest.h>

namespace rl::test {
namespace {

using SavedSidesRobotTest = GameSceneTest;

// A saved game resumes with the first mover it was played with, whatever "Moves 1st" says
// now; the setting applies to the next new game. Saving keeps the game's own first mover.
TEST_F(SavedSidesRobotTest, ASavedGameResumesWithItsSidesAfterTheSettingChanged) {
    struct Case {
        const char* saved;
        bool settingAiFirst;
        bool computerFirst; // the sides of the saved game
    };
    const Case cases[] = {
        {"177477242", false, true}, // the computer opened with its cannon, black answered
        {"077477062", true, false}, // the player opened, the computer answered
    };
    for (const Case& c : cases) {
        model->setIsAIFirst(c.settingAiFirst);
        model->setGameStr(c.saved);
        open(MODE_SINGLE_PLAYER);
        Board* board = screen->getBoard();
        EXPECT_EQ(board->computerMovesFirst(), c.computerFirst) << c.saved;
        EXPECT_EQ(board->getMoveList().size(), 2u) << c.saved;
        board->saveGame();
        EXPECT_EQ(model->getGameStr(), c.saved);
        EXPECT_EQ(model->getIsAIFirst(), c.settingAiFirst);
        board->stopRobot();
    }
    // With no saved game the setting decides.
    model->setGameStr("");
    model->setIsAIFirst(true);
    open(MODE_SINGLE_PLAYER);
    EXPECT_TRUE(screen->getBoard()->computerMovesFirst());
    screen->getBoard()->stopRobot();
}

} // namespace
} // namespace rl::test
