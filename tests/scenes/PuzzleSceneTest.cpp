// The puzzle screen on the shipped content database, headless, with the real robot at
// puzzle level.
#include "scenes/PuzzleScene.h"
#include "BoardScreenFixture.h"
#include "HeadlessApp.h"
#include "ai/AIRobot.h"
#include "ai/xqwlight/AI_XQWLight.h"
#include "data/SQLiteHelper.h"
#include "data/UserModel.h"
#include "engine/Engine.h"
#include "engine/SceneQuery.h"
#include "game/Hand.h"
#include "game/Iccs.h"
#include "game/PuzzleBoard.h"
#include "game/PuzzleProgress.h"
#include "platform/PluginHelper.h"
#include "scenes/GameSaver.h"
#include "scenes/PuzzleSelectScene.h"

#include <chrono>

namespace rl::test {
namespace {

// Plays the puzzle screen through its public controls on the real puzzle data, with the real robot
// answering. Each test sets the model's puzzle index and stored game, opens the screen, makes
// moves or taps buttons, lets frames pass, and then checks the board, the counter, the events sent
// or the stored string. The model must be set before open(), because the screen builds its
// position from it. Stored games are strings with four digits per move that begin with the
// puzzle's own setup moves, so move counts are taken relative to that setup.
constexpr const char* PUZZLE1_FEN = "4k4/4aP3/3a5/1r4R2/9/9/9/r8/3K5/9 w - - 0 1";

class PuzzleSceneTest : public BoardScreenTest<PuzzleScene> {
protected:
    void SetUp() override {
        BoardScreenTest::SetUp();
        model->setGameMode(MODE_PUZZLE);
        model->setBoardType(1);
        model->setPuzzle(0);
        model->setSavePuzzleStr("");
        model->setPuzzles_win({false});
    }

    // The number counts from 1 while the model's puzzle index counts from 0, so the setup of index
    // 0 is setup(1). The string holds four digits per move.
    std::string setup(int number) const {
        return SQLiteHelper::getInstance()->getPuzzleStr(number);
    }
};

TEST_F(PuzzleSceneTest, ShowsThePuzzleWithFiveControlsAndItsCounter) {
    model->setPuzzle(41);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(screen->getPuzzleCounterLabel()->getString(), "42/160");
    EXPECT_EQ(screen->getControlList().size(), 8u);
    for (const char* image : {"next_btn.png", "puzzle_select_btn.png", "undo_rect_btn.png",
                              "replay_btn.png", "home_btn.png"}) {
        EXPECT_NE(app.findByImage(image), nullptr) << image;
    }
    EXPECT_TRUE(sent("start_puzzle_42"));
    // Undo stays disabled while the board holds only the setup; a later test finds it enabled once
    // the human has moved and the computer has answered.
    EXPECT_FALSE(screen->getUndoButton()->isTouchEnabled());
    EXPECT_TRUE(model->getIsGameSceneWaiting());
    // The counter sits just under the board's lower right corner.
    const Rect board = screen->getBoard()->getSprite()->getBoundingBox();
    const Vec2 counter = screen->getPuzzleCounterLabel()->getPosition();
    // The origin is the box's lower left corner and y grows upwards. For a board 100 high that
    // starts at y = 200, the counter must stand below y = 210.
    EXPECT_LT(counter.y, board.origin.y + 0.1f * board.size.height);
    EXPECT_GT(counter.x, board.origin.x + 0.8f * board.size.width);
}

// Under the board, clear of its frame whatever the theme: the goal line and the counter.
TEST_F(PuzzleSceneTest, TheGoalAndTheCounterStandUnderTheBoardsFrame) {
    struct Case {
        int theme;
        GAME_LANGUAGE language;
        const char* goal;
    };
    SQLiteHelper::getInstance()->getLanguageData();
    for (const Case& c : {Case{1, LANGUAGE_ENGLISH, "Red to move and win"},
                          Case{6, LANGUAGE_VIETNAMESE, "Đỏ đi trước và thắng"},
                          Case{3, LANGUAGE_ENGLISH, "Red to move and win"}}) {
        SCOPED_TRACE(c.theme);
        model->setBoardType(c.theme);
        model->setLanguage(c.language);
        ASSERT_NE(open(), nullptr);
        app.frames(2);
        const Rect board = screen->getBoard()->getSprite()->getBoundingBox();
        for (Label* line : {screen->getGoalLabel(), screen->getPuzzleCounterLabel()}) {
            const Rect box = line->getBoundingBox();
            // The top of the whole text box has to be below the board's lowest edge, and its
            // bottom above 0, so that the line is neither covered by the frame nor cut off by the
            // screen.
            EXPECT_LT(box.getMaxY(), board.getMinY()) << line->getString();
            EXPECT_GT(box.getMinY(), 0) << line->getString();
        }
        EXPECT_EQ(screen->getGoalLabel()->getString(), c.goal);
        // Both lines share the strip under the board, so the goal must end before the counter
        // begins, also with the longer Vietnamese text.
        EXPECT_LT(screen->getGoalLabel()->getBoundingBox().getMaxX(),
                  screen->getPuzzleCounterLabel()->getBoundingBox().getMinX());
    }
    model->setLanguage(LANGUAGE_ENGLISH);
}

TEST_F(PuzzleSceneTest, ADatabaseWithoutPuzzlesOpensTheStartPosition) {
    SQLiteHelper::getInstance()->setCount(0);
    ASSERT_NE(open(), nullptr);
    // The counter shows index plus one over the count, so index 0 in an empty database gives 1/0.
    EXPECT_EQ(screen->getPuzzleCounterLabel()->getString(), "1/0");
    EXPECT_EQ(screen->getBoardFen(),
              "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1");
    EXPECT_TRUE(play("h2e2"));
}

TEST_F(PuzzleSceneTest, ComputerMovesAreShownNoSoonerThanAQuarterSecondAndNotAfterTheEnd) {
    open();
    ASSERT_EQ(screen->getBoardFen(), PUZZLE1_FEN);
    // The setup moves are already in the move list, so the moves played here are counted from this
    // number.
    const size_t setupMoves = moves();
    ASSERT_TRUE(play("g6g9"));
    // Two more moves are the human's and the computer's answer. A negative result means that the
    // answer did not come in time.
    const int waited = framesUntilMoves(setupMoves + 2);
    ASSERT_GE(waited, 0) << "the computer answered";
    EXPECT_GE(waited, 15) << "0.25 s at 60 frames per second, counted from the human's move";
    // The frame update logs the time waited each time it hands a move over.
    int shown = 0;
    for (const std::string& line : app.logs().lines()) {
        const auto at = line.find("pass, time: ");
        if (at != std::string::npos) {
            ++shown;
            // The searched text is 12 characters long, so the number begins at + 12. The small
            // tolerance absorbs rounding in the logged time.
            EXPECT_GE(std::stod(line.substr(at + 12)), 0.25 - 1e-4) << line;
        }
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(screen->getUndoButton()->isTouchEnabled());
    // After the rook's check on g9 black has one legal reply, the advisor from e8 to f9. The rook
    // takes it there, guarded by the pawn on f8, and that is mate, so the outcome does not depend
    // on how the robot chooses.
    ASSERT_TRUE(play("g9f9"));
    EXPECT_TRUE(screen->getIsGameFinished());
    EXPECT_NE(app.findByText("Human win!"), nullptr);
    EXPECT_TRUE(sent("Human_win_pz_2"));
    const std::string after = screen->getBoardFen();
    // A late code from the robot is never shown on a finished game.
    screen->onMoveGeneratedByAI(AIRobot::encodeMove(0, 4, 1, 4));
    // One second is well over the quarter second a computer move is held back, so a move that was
    // merely waiting would have appeared by now.
    app.advance(1.0f);
    EXPECT_EQ(screen->getBoardFen(), after);
}

TEST_F(PuzzleSceneTest, AWinOnTheLastPuzzleLeadsToPuzzleOne) {
    model->setPuzzle(159);
    open();
    EXPECT_EQ(screen->getPuzzleCounterLabel()->getString(), "160/160");
    PuzzleBoard* board = screen->getBoard();
    // The win is reported to the board directly, with the bottom hand as winner, so this test
    // needs no solution for puzzle 160.
    board->onGameOver(board->getBottomHand());
    app.advance(0.5f);
    Node* newGame = app.findByImage("new_game_frame.png");
    ASSERT_NE(newGame, nullptr);
    app.tap(newGame);
    app.advance(1.5f);
    ASSERT_NE(running(), nullptr);
    // screen still holds the old scene's pointer. Only its address is compared here; everything
    // after the change is read through running().
    ASSERT_NE(running(), screen);
    EXPECT_EQ(running()->getPuzzleCounterLabel()->getString(), "1/160");
}

TEST_F(PuzzleSceneTest, NextGoesOnWrapsOnTheLastAndDiscardsTheStoredGame) {
    struct Case {
        int index;
        const char* counter;
    };
    // Index 3 is puzzle 4, so the next one shows 5/160. Index 159 is the last, and the next one is
    // index 0, shown as 1/160.
    for (const Case& c : {Case{3, "5/160"}, Case{159, "1/160"}}) {
        SCOPED_TRACE(c.index);
        model->setPuzzle(c.index);
        open();
        // Stored only after the screen is up, so the empty string found later must come from what
        // the tap set off.
        model->setSavePuzzleStr(setup(c.index + 1));
        app.tap(app.findByImage("next_btn.png"));
        app.advance(1.5f);
        ASSERT_NE(running(), nullptr);
        EXPECT_EQ(running()->getPuzzleCounterLabel()->getString(), c.counter);
        EXPECT_EQ(model->getSavePuzzleStr(), "");
        app.relaunch();
        // The relaunch starts from stored data, so the model is fetched again and the index below
        // is the one that was written out, not one left in memory.
        model = UserModel::getInstance();
        EXPECT_EQ(model->getPuzzle(), c.index == 159 ? 0 : c.index + 1) << "committed";
    }
}

TEST_F(PuzzleSceneTest, LeavingBeforeAnyMoveStoresTheSetupButTheBackgroundStoresNothing) {
    open();
    static_cast<GameSaver*>(screen)->saveGame(); // the app goes to the background
    EXPECT_EQ(model->getSavePuzzleStr(), "");
    app.tap(app.findByImage("home_btn.png"));
    // Unlike the background save above, leaving by the home button stores the bare setup even
    // though no move was made.
    EXPECT_EQ(model->getSavePuzzleStr(), setup(1));

    // Emptied again so that the chooser button has to store the setup itself and cannot pass on
    // what the home button left.
    model->setSavePuzzleStr("");
    open();
    app.tap(app.findByImage("puzzle_select_btn.png"));
    app.frames(2);
    EXPECT_EQ(model->getSavePuzzleStr(), setup(1));
    EXPECT_NE(app.findByImage("puzzle_frame.png"), nullptr) << "the chooser is shown";
}

TEST_F(PuzzleSceneTest, TheBackgroundStoresAGameOnceAMoveWasMade) {
    open();
    ASSERT_TRUE(play("g6g9"));
    static_cast<GameSaver*>(screen)->saveGame();
    // A move is written as column and row of its start, then of its target, with columns from 0 at
    // file a and rows from 0 at the top. So g6g9 goes from column 6, row 3 to column 6, row 0:
    // 6360. Only the setup and this move are compared, so an answer stored after them would not
    // matter.
    EXPECT_EQ(model->getSavePuzzleStr().substr(0, setup(1).size() + 4), setup(1) + "6360");
}

// Leaving through the pause pop-up keeps the game as leaving through home does.
TEST_F(PuzzleSceneTest, ThePausePopUpsMenuAndSettingStoreTheGame) {
    for (const char* button : {"Menu", "Setting"}) {
        SCOPED_TRACE(button);
        // Without this the second button would start with the game stored through the first, and
        // the check could pass on old data.
        model->setSavePuzzleStr("");
        open();
        ASSERT_TRUE(play("g6g9"));
        // The expected string includes the computer's reply, so the pop-up may open only after
        // that reply is on the board.
        ASSERT_GE(framesUntilMoves(moves() + 1), 0);
        // 4150 is the forced reply e8f9: column 4, row 1 to column 5, row 0.
        const std::string expected = setup(1) + "6360" + "4150";
        app.back();
        app.frames(1);
        ASSERT_NE(app.findByName(PuzzleScene::kPausePopUpName), nullptr);
        app.tap(app.findByText(button));
        app.frames(2);
        EXPECT_EQ(model->getSavePuzzleStr(), expected);
    }
}

TEST_F(PuzzleSceneTest, TheBackKeyOpensAndClosesThePausePopUp) {
    open();
    app.back();
    app.frames(1);
    EXPECT_NE(app.findByName(PuzzleScene::kPausePopUpName), nullptr);
    EXPECT_TRUE(sent("GameScene_onFirstKeyClick"));
    app.advance(1.5f);
    app.back();
    app.frames(1);
    EXPECT_EQ(app.findByName(PuzzleScene::kPausePopUpName), nullptr);
    // Closing the pop-up with the key resumes the game and does not end it.
    EXPECT_FALSE(screen->getIsGameFinished());
}

TEST_F(PuzzleSceneTest, ReplayRestartsTheSamePuzzleFromItsSetup) {
    model->setPuzzle(2);
    open();
    ASSERT_TRUE(play("f7f8"));
    app.tap(app.findByImage("replay_btn.png"));
    app.advance(1.5f);
    ASSERT_NE(running(), nullptr);
    // The replay put a new scene in place of the old one, so screen has to be renewed before the
    // checks below use it.
    screen = running();
    EXPECT_EQ(screen->getPuzzleCounterLabel()->getString(), "3/160");
    // With four digits per setup move, this holds only if the move f7f8 is gone and the setup
    // alone is on the board.
    EXPECT_EQ(moves(), setup(3).size() / 4);
    EXPECT_EQ(model->getSavePuzzleStr(), "");
    EXPECT_EQ(PluginHelper::getInstance()->countHostCalls("showAdmobInterstitial"), 1);
}

} // namespace
} // namespace rl::test
