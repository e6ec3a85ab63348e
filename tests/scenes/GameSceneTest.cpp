// The game screen: its layout per skin, clocks, the tutorial, the sliding controls and the
// analytics suffix of a finished game. The computer's side is in GameSceneRobotTest.
#include "GameSceneFixture.h"

#include "engine/LayerColor.h"
#include "engine/SceneQuery.h"
#include "game/Board.h"

namespace rl::test {
namespace {

// The waiting flag is cleared before the screen opens, so finding it true afterwards can only be
// the work of opening the screen.
TEST_F(GameSceneTest, TheScreenIsNamedForTheAppDelegateAndMarksAGameWaiting) {
    model->setIsGameSceneWaiting(false);
    ASSERT_NE(open(MODE_TWO_PLAYER), nullptr);
    EXPECT_TRUE(screen->isPlainGameScreen());
    EXPECT_TRUE(model->getIsGameSceneWaiting());
    EXPECT_TRUE(app.logs().contains("two player mode"));
    EXPECT_EQ(screen->getRightAvatar()->getNormalFile(), "human_icon.png");
    ASSERT_EQ(screen->getControlList().size(), 6u);
    EXPECT_EQ(screen->getControlList().back(), screen->getThinkingIndicator());
    EXPECT_EQ(screen->getLeftTimeLabel()->getString(), "0:00");
    // Red stands at the bottom and is written last, in capitals; the "w" after the board means
    // that red is to move.
    EXPECT_EQ(screen->getBoardFen(),
              "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1");
}

TEST_F(GameSceneTest, ClockTextIsMinutesAndTwoDigitSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are cut off, not rounded: 59.99 gives 0:59 and 62.5 gives 1:02. Minutes do not
    // roll over into hours, so 3600 gives 60:00, and a negative time shows as 0:00.
    for (const Case& c : {Case{0, "0:00"}, Case{7.9, "0:07"}, Case{59.99, "0:59"}, Case{60, "1:00"},
                          Case{754, "12:34"}, Case{62.5, "1:02"}, Case{-3, "0:00"}, Case{3600, "60:00"}}) {
        EXPECT_EQ(GameScene::clockText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(GameSceneTest, TheRunningClockTurnsFrom059To100) {
    open(MODE_TWO_PLAYER);
    // Starting half a second short of the minute puts the change within reach: one frame later the
    // time is still below 60, and another half second takes it past, where the text has to carry
    // into the minutes instead of showing 0:60.
    screen->setLeftTime(59.5);
    app.frames(1);
    EXPECT_EQ(screen->getLeftTimeLabel()->getString(), "0:59");
    app.advance(0.5f);
    EXPECT_EQ(screen->getLeftTimeLabel()->getString(), "1:00");
    // The top side's clock has not moved, because just the clock of the side to move runs.
    EXPECT_EQ(screen->getRightTimeLabel()->getString(), "0:00");
    // Red's move hands the clock and the ring to the top side.
    ASSERT_TRUE(play("h2e2"));
    EXPECT_FALSE(screen->getIsLeftThinking());
    EXPECT_EQ(screen->getThinkingIndicator()->getPosition(),
              screen->getRightAvatar()->getPosition());
    // The top clock was still at zero when the move handed it the turn, so two seconds later it
    // reads 0:02, whatever the bottom clock shows.
    app.advance(2.0f);
    EXPECT_EQ(screen->getRightTimeLabel()->getString(), "0:02");
}

TEST_F(GameSceneTest, TutorialClocksStayAtZeroUntilTwoSlidesOrAMove) {
    // The flag has to be set before open(): the hand is expected as soon as the screen stands.
    model->setIsFirstOpen(true);
    open(MODE_TWO_PLAYER);
    ASSERT_NE(screen->getTutorialHand(), nullptr);
    EXPECT_FALSE(screen->getIsTutorFinished());
    app.advance(3.0f);
    EXPECT_EQ(screen->getLeftTimeLabel()->getString(), "0:00");

    // One slide is not enough to end the tutorial. The two seconds after it let the slide finish
    // and show that the clock is still held at zero.
    screen->hideOrShowControlButtons();
    app.advance(2.0f);
    EXPECT_EQ(screen->getLeftTimeLabel()->getString(), "0:00");
    screen->hideOrShowControlButtons();
    EXPECT_TRUE(screen->getIsTutorFinished());
    EXPECT_FALSE(model->getIsFirstOpen());
    EXPECT_EQ(app.findByName("TUTORIAL_HAND"), nullptr);
    // Time spent in the tutorial is not added afterwards: five seconds have passed before this
    // point, yet the clock reads 0:02, counted from the second slide.
    app.advance(2.0f);
    EXPECT_EQ(screen->getLeftTimeLabel()->getString(), "0:02");

    // A completed move ends a fresh tutorial at once.
    model->setIsFirstOpen(true);
    open(MODE_TWO_PLAYER);
    ASSERT_TRUE(play("b0c2"));
    EXPECT_TRUE(screen->getIsTutorFinished());
    EXPECT_TRUE(app.logs().contains("tutorial_stopped"));
}

TEST_F(GameSceneTest, ThreeTapsAboveTheBoardHideShowHide) {
    open(MODE_TWO_PLAYER);
    Node* undo = screen->getUndoButton();
    // The resting height is kept, because each later check is either this height or this height
    // plus getFlyS(), the distance of one slide.
    const float shownY = undo->getPositionY();
    const float H = Director::getInstance()->getVisibleSize().height;
    // Above the board's top edge, clear of the controls.
    const Vec2 above{0.3f * Director::getInstance()->getVisibleSize().width,
                     0.5f * screen->getBoard()->getBoardHeight() + 0.5f * H + 40};
    app.tap(above);
    app.frames(1);
    EXPECT_TRUE(screen->getIsControllMoving());
    app.tap(above); // during the slide: ignored
    app.advance(2.0f);
    // The undo control stands exactly one slide higher, so the tap made during the slide neither
    // turned it back nor added a second one.
    EXPECT_FLOAT_EQ(undo->getPositionY(), shownY + screen->getFlyS());
    EXPECT_GT(undo->getPositionY(), H);
    app.tap(above);
    app.advance(2.0f);
    EXPECT_FLOAT_EQ(undo->getPositionY(), shownY);
    app.tap(above);
    app.advance(2.0f);
    EXPECT_FLOAT_EQ(undo->getPositionY(), shownY + screen->getFlyS());
    // Each control in the list has to leave the screen, the thinking indicator included; the one
    // unit of slack allows a control to stand right at the top edge.
    for (Node* control : screen->getControlList()) {
        EXPECT_GT(control->getPositionY(), H - 1) << control->getName();
    }
    // A tap on the board does not slide them.
    app.tap(screen->getCellPoint(4, 4));
    app.frames(1);
    EXPECT_FALSE(screen->getIsControllMoving());
}

TEST_F(GameSceneTest, ATapOnTheUndoControlWhileItIsOffSlidesNothing) {
    open(MODE_TWO_PLAYER);
    // No move has been made, so there is nothing to take back and the control is off. A tap on it
    // must not be passed on as a tap on the free area above the board, which would slide the
    // controls.
    ASSERT_FALSE(screen->getUndoButton()->isTouchEnabled());
    app.tap(screen->getUndoButton());
    app.frames(1);
    EXPECT_FALSE(screen->getIsControllMoving());
}

TEST_F(GameSceneTest, ReplayClearsTheSavedGameAndStartsAfreshBehindAPageTurn) {
    open(MODE_TWO_PLAYER);
    ASSERT_TRUE(play("h2e2"));
    // Saving first gives the replay something to clear; without it the empty text expected below
    // would prove nothing.
    screen->saveGame();
    ASSERT_EQ(model->getTwoPlayerStr(), "07747");
    // The old screen is read one frame after the tap, while the page turn is still running. Once
    // the new screen stands, this pointer is only compared as an address and no longer followed.
    GameScene* before = screen;
    app.tap(screen->getReplayButton());
    app.frames(1);
    EXPECT_TRUE(before->getIsGameFinished());
    EXPECT_EQ(model->getTwoPlayerStr(), "");
    app.advance(1.5f);
    auto* next = dynamic_cast<GameScene*>(app.findByName(GameSaver::kMainLayerName));
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, before);
    EXPECT_TRUE(next->getBoard()->getMoveList().empty());
}

TEST_F(GameSceneTest, BoardScaleFollowsTheSkinAndSkin6AddsTwoStrips) {
    struct Case {
        int skin;
        float scale;
        size_t strips;
    };
    // Skin 1 is the one of the three whose board is scaled, and skin 6 the one with strips. The
    // screen is opened anew for each case, after the skin is set.
    for (const Case& c : {Case{1, 1.0762f, 0}, Case{2, 1.0f, 0}, Case{6, 1.0f, 2}}) {
        model->setBoardType(c.skin);
        open(MODE_TWO_PLAYER);
        EXPECT_FLOAT_EQ(screen->getBoard()->getSprite()->getScale(), c.scale) << c.skin;
        auto strips = scene_query::findAll(
            app.scene(), [](Node* node) { return node->getName() == "BOARD_STRIP"; });
        ASSERT_EQ(strips.size(), c.strips) << c.skin;
        if (c.strips == 2) {
            // The board is centred on the screen, so its lower and upper edges lie at 0.5 * H
            // minus and plus half. The first strip is placed 20 below the lower edge and the
            // second 5 below the upper one.
            const float H = Director::getInstance()->getVisibleSize().height;
            const float half = 0.5f * screen->getBoard()->getBoardHeight();
            EXPECT_FLOAT_EQ(strips[0]->getContentSize().height, 21);
            EXPECT_FLOAT_EQ(strips[0]->getPositionY(), 0.5f * H - half - 20);
            EXPECT_FLOAT_EQ(strips[1]->getContentSize().height, 25);
            EXPECT_FLOAT_EQ(strips[1]->getPositionY(), 0.5f * H + half - 5);
            auto* strip = dynamic_cast<LayerColor*>(strips[0]);
            ASSERT_NE(strip, nullptr);
            EXPECT_EQ(strip->getFillColor(), (Color4B{241, 203, 157, 255}));
            // Becoming active again does not pile up strips.
            screen->onEnterTransitionDidFinish();
            EXPECT_EQ(scene_query::findAll(app.scene(),
                                           [](Node* n) { return n->getName() == "BOARD_STRIP"; })
                          .size(),
                      2u);
        }
    }
}

TEST_F(GameSceneTest, LevelSuffixNamesTheLevelAndTheFirstMover) {
    EXPECT_EQ(GameScene::levelEventSuffix(2, false), "_HARD_HUMAN_FIRST");
    EXPECT_EQ(GameScene::levelEventSuffix(5, true), "_GRAND_MASTER_AI_FIRST");
    EXPECT_EQ(GameScene::levelEventSuffix(6, true), "_1_SECOND_AI_FIRST");
    EXPECT_EQ(GameScene::levelEventSuffix(8, false), "_30_SECONDS_HUMAN_FIRST");
    // Levels outside the known range are named like level 0, so both 9 and -1 give EASY; the part
    // about the first mover still follows the second argument.
    EXPECT_EQ(GameScene::levelEventSuffix(9, false), "_EASY_HUMAN_FIRST");
    EXPECT_EQ(GameScene::levelEventSuffix(-1, true), "_EASY_AI_FIRST");
}

TEST_F(GameSceneTest, TwoPlayerUndoTakesBackBothPliesAndIsOffOnARestoredGame) {
    open(MODE_TWO_PLAYER);
    EXPECT_FALSE(screen->getUndoButton()->isTouchEnabled());
    ASSERT_TRUE(play("h2e2"));
    ASSERT_TRUE(play("h9g7"));
    EXPECT_TRUE(screen->getUndoButton()->isTouchEnabled());
    // One tap takes back two plies, h9g7 and h2e2, which leaves the move list empty and turns the
    // control off again.
    app.tap(screen->getUndoButton());
    app.frames(1);
    EXPECT_TRUE(screen->getBoard()->getMoveList().empty());
    EXPECT_FALSE(screen->getUndoButton()->isTouchEnabled());

    ASSERT_TRUE(play("h2e2"));
    screen->saveGame();
    EXPECT_EQ(model->getTwoPlayerStr(), "07747");
    // Opening the same mode again restores the saved game. Its one move is back in the list, but
    // undo stays off, so the state of the control cannot be worked out from the length of the list
    // alone.
    open(MODE_TWO_PLAYER);
    EXPECT_EQ(screen->getBoard()->getMoveList().size(), 1u);
    EXPECT_FALSE(screen->getUndoButton()->isTouchEnabled());
    // The cannon's move from h to e changes the row 1C5C1 into 1C2C4: the b cannon stays, then
    // come two empty points, the cannon on e and four empty points. Black is now to move, while
    // the counters at the end remain 0 and 1.
    EXPECT_EQ(screen->getBoardFen(),
              "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 0 1");
}

} // namespace
} // namespace rl::test
