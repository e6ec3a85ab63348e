// The handicap screen on the shipped content database, headless, with the real robot at
// the player's level.
#include "BoardScreenFixture.h"
#include "PlayScreenSteps.h"
#include "HeadlessApp.h"
#include "ai/AIRobot.h"
#include "ai/xqwlight/AI_XQWLight.h"
#include "data/SQLiteHelper.h"
#include "data/UserModel.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "game/ForgoBoard.h"
#include "game/Hand.h"
#include "game/Iccs.h"
#include "platform/PluginHelper.h"
#include "scenes/AILevelSettingScene.h"
#include "scenes/ConfigForgoScene.h"
#include "scenes/ForgoScene.h"
#include "scenes/GameSaver.h"
#include "scenes/SceneFlow.h"

#include <algorithm>
#include <chrono>

namespace rl::test {
namespace {

constexpr const char* THREE_FORGONE = "XDT_MXP_TXX_";
constexpr const char* THREE_FORGONE_FEN =
    "rnbakab1r/9/1c5c1/p1p3p1p/9/9/P1P1P1P1P/1C5C1/9/1NBAKABNR w - - 0 1";

class ForgoSceneRobotTest : public BoardScreenTest<ForgoScene> {
protected:
    void SetUp() override {
        BoardScreenTest::SetUp();
        model->setLanguage(LANGUAGE_ENGLISH);
        model->setAILevel(0);
        model->setGameMode(MODE_FORGO);
        model->setBoardType(1);
        model->setForgoStr(THREE_FORGONE);
        model->setForgoGameStr("");
    }

    // A move of the player and the computer's answer.
    void playAndAnswer(const std::string& iccs) {
        const size_t before = moves();
        ASSERT_TRUE(play(iccs));
        ASSERT_GE(framesUntilMoves(before + 2), 0) << "the computer answered";
    }
    // The stored form of a game of this handicap: its presets, then the moves, four digits
    // each (column and engine row of each end).
    static std::string storedGame(const std::vector<std::string>& moves) {
        std::string digits;
        for (const char* code : {"XDT", "MXP", "TXX"}) {
            digits += SQLiteHelper::getInstance()->getForgoStr(code);
        }
        for (const std::string& iccs : moves) {
            const IccsMove m = *parseIccs(iccs);
            for (const int d : {m.fromCol, 9 - m.fromRow, m.toCol, 9 - m.toRow}) {
                digits += static_cast<char>('0' + d);
            }
        }
        return digits;
    }
    Label* warning() { return shownRuleWarning(app); }
    // Opens the pause pop-up and taps one of its buttons, then lets what it opens grow in.
    void pauseAndTap(const char* button) {
        tapOnPausePanel(app, button);
        app.advance(0.3f);
    }
    Node* gameOver() { return app.findByName(PlayScene::kGameOverPopUpName); }
};

// The red horse reaches g2 by two roads while the green one shuffles: after these eight
// plies the handicap position stands a second time, and h0g2 brings the position after it
// a third time.
const std::vector<std::string> TWO_ROADS = {"h0g2", "b9c7", "g2e1", "c7b9",
                                            "e1g2", "b9c7", "g2h0", "c7b9"};

TEST_F(ForgoSceneRobotTest, AResumedRepetitionWarnsOverTheRiverAndIsRuledOnThePanel) {
    model->setForgoGameStr(storedGame(TWO_ROADS));
    ASSERT_NE(open(), nullptr);
    app.frames(2);
    ASSERT_EQ(moves(), 3u * 4u + TWO_ROADS.size()) << "the stored game replayed";
    ASSERT_NE(warning(), nullptr);
    EXPECT_EQ(warning()->getString(), "Repetition: once more is a draw");
    const Rect board = screen->getBoard()->getSprite()->getBoundingBox();
    // Over the river of the board as the skin scaled it (the band under it is the move list).
    EXPECT_NEAR(warning()->getPositionY(), board.getMidY(), 1.0f) << "over the river";

    ASSERT_TRUE(play("h0g2"));
    app.advance(0.3f);
    ASSERT_NE(gameOver(), nullptr);
    EXPECT_NE(app.findByText("Draw by repetition"), nullptr);
    EXPECT_EQ(warning(), nullptr);
    EXPECT_EQ(model->getForgoGameStr(), "");
}

TEST_F(ForgoSceneRobotTest, ThePausePanelOffersADrawTheComputerDeclinesEarlyAndResigning) {
    ASSERT_NE(open(), nullptr);
    playAndAnswer("h2e2");
    pauseAndTap("drawBtn");
    EXPECT_NE(app.findByText("The computer declines the draw"), nullptr) << "before move 20";
    EXPECT_EQ(gameOver(), nullptr);

    pauseAndTap("resignBtn");
    EXPECT_NE(app.findByText("Resign this game?"), nullptr);
    ASSERT_NE(app.findByName("questionYes"), nullptr);
    app.tap(app.findByName("questionYes"));
    app.advance(0.3f);
    app.frames(1);
    ASSERT_NE(gameOver(), nullptr);
    EXPECT_NE(app.findByText("Red resigned"), nullptr);
    EXPECT_EQ(model->getForgoGameStr(), "");
}

TEST_F(ForgoSceneRobotTest, ShowsTheHandicapWithItsControlsAndNoCounter) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(screen->getBoardFen(), THREE_FORGONE_FEN);
    for (const char* image : {"setting_btn.png", "puzzle_select_btn.png", "undo_rect_btn.png",
                              "replay_btn.png", "home_btn.png", "computer_icon.png"}) {
        EXPECT_NE(app.findByImage(image), nullptr) << image;
    }
    EXPECT_EQ(app.findByImage("next_btn.png"), nullptr);
    EXPECT_EQ(screen->getPuzzleCounterLabel(), nullptr);
    const auto& controls = screen->getControlList();
    ASSERT_EQ(controls.size(), 8u);
    EXPECT_EQ(controls[3], app.findByImage("setting_btn.png"));
    EXPECT_EQ(controls[4], app.findByImage("puzzle_select_btn.png"));
    EXPECT_LT(controls[3]->getPositionX(), controls[4]->getPositionX());
    EXPECT_LT(controls[4]->getPositionX(), screen->getUndoButton()->getPositionX());
    EXPECT_TRUE(sent("start_forgo_3"));
    EXPECT_EQ(PluginHelper::getInstance()->countHostCalls("showAdmobInterstitial"), 1);
    EXPECT_GE(PluginHelper::getInstance()->countHostCalls("showAdmobBanner"), 1);
    EXPECT_TRUE(model->getIsGameSceneWaiting());
}

TEST_F(ForgoSceneRobotTest, ComputerMovesAreShownAQuarterSecondApartAndTheGameResumesFromTheMenu) {
    open();
    const size_t setup = moves();
    ASSERT_TRUE(play("h2e2"));
    const int waited = framesUntilMoves(setup + 2);
    ASSERT_GE(waited, 0);
    EXPECT_GE(waited, 14) << "0.25 s at 60 frames per second";
    EXPECT_TRUE(screen->getUndoButton()->isTouchEnabled());
    const std::string position = screen->getBoardFen();
    app.tap(app.findByImage("home_btn.png"));
    app.frames(2);
    EXPECT_EQ(model->getForgoGameStr().size(), (setup + 2) * 4);

    // The menu's Forgo Pieces goes through the theme loading screen to the scene of the mode.
    ASSERT_NE(open(scenes::createSceneForGameMode()), nullptr) << "the stored game resumes";
    EXPECT_EQ(screen->getBoardFen(), position);
    EXPECT_EQ(moves(), setup + 2);
}

TEST_F(ForgoSceneRobotTest, LeavingBeforeAnyMoveStoresNothingButAResumedGameIsKept) {
    open();
    app.tap(app.findByImage("home_btn.png"));
    app.frames(2);
    EXPECT_EQ(model->getForgoGameStr(), "") << "nobody has moved";
    app.runScene(scenes::createSceneForGameMode().get());
    app.frames(1);
    EXPECT_NE(runningLayer<ConfigForgoScene>(), nullptr);

    open();
    playAndAnswer("h2e2");
    static_cast<GameSaver*>(screen)->saveGame(); // the app goes to the background
    const std::string stored = model->getForgoGameStr();
    ASSERT_NE(stored, "");
    // Resumed, then left through home before a move on this screen: the game stays.
    open(scenes::createSceneForGameMode());
    app.tap(app.findByImage("home_btn.png"));
    app.frames(2);
    EXPECT_EQ(model->getForgoGameStr(), stored);
    app.runScene(scenes::createSceneForGameMode().get());
    app.frames(1);
    EXPECT_NE(runningLayer<ForgoScene>(), nullptr);
}

// Choosing again keeps the game until a new one is confirmed, and asks first; going back
// resumes it. Replay discards it at once.
TEST_F(ForgoSceneRobotTest, ReconfigureAsksBeforeReplacingTheGameAndReplayDiscardsIt) {
    open();
    playAndAnswer("h2e2");
    screen->saveGame();
    const std::string stored = model->getForgoGameStr();
    const std::string position = screen->getBoardFen();
    ASSERT_NE(stored, "");
    app.tap(app.findByImage("puzzle_select_btn.png"));
    app.frames(2);
    ASSERT_NE(runningLayer<ConfigForgoScene>(), nullptr);
    EXPECT_EQ(model->getForgoGameStr(), stored);

    // Confirm asks; Cancel (or the back key) keeps the game and the screen.
    const auto confirm = [&] {
        app.tap(runningLayer<ConfigForgoScene>()->getConfirmButton());
        app.advance(0.3f);
    };
    confirm();
    ASSERT_NE(app.findByName("questionNo"), nullptr);
    app.tap(app.findByName("questionNo"));
    app.advance(0.3f);
    EXPECT_EQ(app.findByName(ConfigForgoScene::QUESTION_NAME), nullptr);
    EXPECT_NE(runningLayer<ConfigForgoScene>(), nullptr);
    confirm();
    app.back();
    app.advance(0.3f);
    EXPECT_EQ(app.findByName(ConfigForgoScene::QUESTION_NAME), nullptr);
    EXPECT_EQ(model->getForgoGameStr(), stored);

    // Back from the set-up: the game resumes where it was.
    app.tap(app.findByName(ConfigForgoScene::BACK_NAME));
    app.frames(2);
    screen = running();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getBoardFen(), position);

    // Again, and this time yes: a new game, the stored one gone.
    app.tap(app.findByImage("puzzle_select_btn.png"));
    app.frames(2);
    confirm();
    app.tap(app.findByName("questionYes"));
    app.advance(0.3f);
    app.frames(2);
    screen = running();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(model->getForgoGameStr(), "");
    EXPECT_EQ(screen->getBoardFen(), THREE_FORGONE_FEN);

    open();
    playAndAnswer("h2e2");
    screen->saveGame();
    app.tap(app.findByImage("replay_btn.png"));
    app.advance(1.5f);
    ASSERT_NE(running(), nullptr);
    ASSERT_NE(running(), screen);
    screen = running();
    EXPECT_EQ(screen->getBoardFen(), THREE_FORGONE_FEN) << "the same handicap afresh";
    EXPECT_EQ(model->getForgoGameStr(), "");
}

TEST_F(ForgoSceneRobotTest, TheLevelChosenThroughTheComputerIconTakesEffectWhenTheChooserCloses) {
    open();
    EXPECT_EQ(screen->getForgoBoard()->getGreenRobot()->getAiLevel(), 0);
    app.tap(app.findByImage("computer_icon.png"));
    app.frames(2);
    auto* chooser = runningLayer<AILevelSettingScene>();
    ASSERT_NE(chooser, nullptr);
    chooser->onLevelSelected(3);
    chooser->leave(true);
    app.frames(2);
    ASSERT_EQ(running(), screen);
    EXPECT_EQ(screen->getForgoBoard()->getGreenRobot()->getAiLevel(), 3);
}

TEST_F(ForgoSceneRobotTest, AfterAWinTheStoredGameIsEmptyWhileThePopUpIsOpen) {
    open();
    playAndAnswer("h2e2");
    screen->saveGame();
    ASSERT_NE(model->getForgoGameStr(), "");
    ForgoBoard* board = screen->getForgoBoard();
    board->onGameOver(board->getBottomHand());
    app.advance(0.5f);
    EXPECT_TRUE(screen->getIsGameFinished());
    EXPECT_NE(app.findByText("Human win!"), nullptr);
    EXPECT_TRUE(sent("Human_win_3"));
    EXPECT_EQ(model->getForgoGameStr(), "");
    Node* newGame = app.findByImage("new_game_frame.png");
    ASSERT_NE(newGame, nullptr);
    app.tap(newGame);
    app.advance(1.5f);
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->getBoardFen(), THREE_FORGONE_FEN);
}

} // namespace
} // namespace rl::test
