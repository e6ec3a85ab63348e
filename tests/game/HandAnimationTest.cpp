// The hand's animated moves and the check effect, run on the engine's real scheduler with
// a fixed frame time.
#include "engine/Engine.h"
#include "game/Hand.h"
#include "game/HandDelegate.h"
#include "game/HandPosition.h"
#include "game/Piece.h"
#include "game/PieceType.h"

#include <gtest/gtest.h>

namespace {

// Counts the reports instead of acting on them. The stepping loop waits on finished, and animated
// keeps the flag of the latest finished move.
struct MoveRecorder : HandDelegate {
    int starts = 0;
    int finished = 0;
    bool animated = false;
    void onHandWin(Hand*) override {}
    void onHandLoose(Hand*) override {}
    void onPieceOfHandSelected(Hand*, Piece*) override {}
    void onPieceMoveToPos(Hand*, Piece*, int, int, int, int, bool a) override {
        ++finished;
        animated = a;
    }
    void onPieceStartToMove() override { ++starts; }
};

class HandAnimation : public ::testing::Test {
protected:
    void SetUp() override {
        scene = rl::Scene::create();
        rl::Director::getInstance()->runWithScene(scene);
        // A step of zero seconds runs a frame without using up time.
        rl::Director::getInstance()->step(0.0f);
    }
    void TearDown() override {
        scene->removeAllChildren();
        rl::Director::getInstance()->step(0.0f);
    }
    // Seconds stepped at 10 ms a frame until the delegate hears of the move.
    float secondsUntilFinished(const MoveRecorder& recorder) {
        float elapsed = 0.0f;
        // The limit of 2 seconds ends the loop when no report comes. The time returned is then
        // about 2, far from the expected 0.5 or 0.25, so the test fails instead of hanging.
        while (recorder.finished == 0 && elapsed < 2.0f) {
            rl::Director::getInstance()->step(0.01f);
            elapsed += 0.01f;
        }
        return elapsed;
    }
    rl::Ptr<rl::Scene> scene;
};

} // namespace

// The time is half a second times the distance over the board height. The general covers 1454 -
// 129 = 1325 px in both cases: a board 1325 high gives 0.5 s, one 2650 high gives 0.25 s.
TEST_F(HandAnimation, DurationFollowsDistanceOverBoardHeight) {
    // Skin 1, column 4: row 0 lies 1454 px below the image top, row 9 129 px.
    constexpr float FILE_LENGTH = 1454.0f - 129.0f;
    struct Case {
        float boardHeight;
        float seconds;
    };
    for (const Case c : {Case{FILE_LENGTH, 0.5f}, Case{2 * FILE_LENGTH, 0.25f}}) {
        auto hand = Hand::initWithInfo(HAND_BOTTOM, COLOR_RED);
        MoveRecorder recorder;
        hand->setDelegate(&recorder);
        hand->setBoardHeight(c.boardHeight);
        Piece* general = hand->createPieceAt(PIECE_TUONG, 4, 0);
        scene->addChild(general->getButton(), 1);
        // The button is put on its starting cell first, since from another spot the distance would
        // not be 1325 px.
        hand->setPiecePosition(general, c.boardHeight);

        hand->movePieceToPos(4, 9, general, false);
        EXPECT_EQ(recorder.starts, 1);
        // Raised above the 1 it was added with while it moves, and back to 1 once it has arrived.
        EXPECT_EQ(general->getButton()->getLocalZOrder(), 2);
        // Time passes in frames of 0.01 s, so the tolerance is one frame and a little for
        // rounding.
        EXPECT_NEAR(secondsUntilFinished(recorder), c.seconds, 0.011f) << c.boardHeight;
        EXPECT_TRUE(recorder.animated);
        EXPECT_EQ(general->getButton()->getLocalZOrder(), 1);
        const rl::Vec2 at = general->getButton()->getPosition();
        EXPECT_FLOAT_EQ(at.x, 720.0f);
        // The skin's offsets run down from the image top but y runs up, hence the subtraction:
        // 1325 - 129 = 1196 in the first case.
        EXPECT_FLOAT_EQ(at.y, c.boardHeight - 129.0f);
    }
}

TEST_F(HandAnimation, CheckEffectPlaysOnceFromTheSharedCache) {
    // The cache is shared, so an entry left from earlier would hide whether addKingAttackedFx
    // builds the animation itself.
    rl::AnimationCache::getInstance()->removeAnimation("king_fx_5_");
    auto hand = Hand::initWithInfo(HAND_TOP, COLOR_GREEN);
    Piece* general = hand->createPieceAt(PIECE_TUONG, 4, 9);
    scene->addChild(general->getButton(), 1);
    hand->addKingAttackedFx();
    ASSERT_EQ(general->getButton()->getChildrenCount(), 1);
    const rl::Animation* animation = rl::AnimationCache::getInstance()->getAnimation("king_fx_5_");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getFrames().size(), 12u);
    EXPECT_EQ(animation->getFrames().front(), "king_fx_5_0.png");
    EXPECT_EQ(animation->getFrames().back(), "king_fx_5_11.png");
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.08f);
    hand->addKingAttackedFx(); // reuses the cached animation
    EXPECT_EQ(rl::AnimationCache::getInstance()->getAnimation("king_fx_5_"), animation);
    // Twelve frames of 0.08 s last 0.96 s. The 120 steps make 1.2 s, enough for both effects to
    // end and leave the button without children.
    for (int frame = 0; frame < 120; ++frame) {
        rl::Director::getInstance()->step(0.01f);
    }
    EXPECT_EQ(general->getButton()->getChildrenCount(), 0);
}
