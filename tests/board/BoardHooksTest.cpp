// A board built on Board through its hooks, as the puzzle and handicap boards are: fixed
// sides, its own move completion (a count of quiet moves) and no Board log lines, while
// selection, suggestions, the rules, the check test and the turn stay Board's.
#include "BoardHarness.h"

#include "game/Hand.h"
#include "game/Piece.h"
#include "log/Log.h"

namespace {

class QuietCountBoard : public Board {
public:
    static std::unique_ptr<QuietCountBoard> create() {
        std::unique_ptr<QuietCountBoard> board(new QuietCountBoard());
        board->initWithSkin(1);
        return board;
    }

    using Board::addAllPlayerHands;
    void addAllPlayerHands() override {
        setUpStartPosition();
        createMarks();
        setFirstHand(getBottomHand());
        checkCanMove(getBottomHand());
    }

    int quietMoves = 0;
    int completed = 0;
    int landed = 0;

protected:
    bool writesBoardLog() const override { return false; }
    void onMoveLanded(const MoveRecord&) override { ++landed; }
    void onMoveCompleted(const MoveRecord& move) override {
        ++completed;
        quietMoves = move.captured ? 0 : quietMoves + 1;
        playMoveSound(move.captured);
        notifyMoved(move.mover);
        markMove(move);
        recordMove(move);
    }
};

class BoardHooksTest : public BoardHarness {
protected:
    // The derived board on the scene, in two-player mode, before any game is set up.
    QuietCountBoard& installQuietBoard() {
        auto made = QuietCountBoard::create();
        QuietCountBoard& quiet = *made;
        board = std::move(made);
        scene->addChild(board->getSprite());
        board->setGameMode(MODE_TWO_PLAYER);
        board->setDelegate(&screen);
        return quiet;
    }
    QuietCountBoard& makeQuietBoard() {
        QuietCountBoard& quiet = installQuietBoard();
        board->addAllPlayerHands();
        return quiet;
    }
};

} // namespace

TEST_F(BoardHooksTest, ADerivedBoardKeepsTheTurnFlowAndChangesItsCompletion) {
    QuietCountBoard& quiet = makeQuietBoard();
    rl::log::Capture log;
    EXPECT_EQ(legalMoveCount(), 44);
    ASSERT_TRUE(play("h2e2"));
    ASSERT_TRUE(play("h9g7"));
    EXPECT_EQ(quiet.quietMoves, 2);
    ASSERT_TRUE(play("e2e6")); // the cannon takes the central soldier over its screen
    EXPECT_EQ(quiet.quietMoves, 0);
    EXPECT_EQ(quiet.completed, 3);
    EXPECT_EQ(quiet.landed, 3);
    EXPECT_EQ(board->getMoveList().size(), 3u);
    // Green is to move: the map holds green's pieces only.
    for (const auto& [piece, cells] : board->getLegalMoves()) {
        EXPECT_EQ(piece->getColor(), COLOR_GREEN);
    }
    EXPECT_EQ(screen.movesShown, 3);
    EXPECT_TRUE(board->getToMark()->isVisible());
    EXPECT_FALSE(log.contains("!!!!!!"));
    EXPECT_FALSE(log.contains("Enter: virtual void Board::onPieceOfHandSelected"));
    EXPECT_FALSE(log.contains("move list size"));
    // A refused tap (red is not to move) changes nothing.
    EXPECT_FALSE(play("a0a1"));
}

// The mating move ends the game through Board's own check and turn test: the derived
// completion never runs for it.
TEST_F(BoardHooksTest, TheGameStillEndsByTheRules) {
    QuietCountBoard& quiet = installQuietBoard();
    FenPosition position;
    std::string error;
    ASSERT_TRUE(parseFen("4k4/R8/9/9/9/9/9/9/9/1R1K5 w", position, error)) << error;
    ASSERT_TRUE(board->addAllPlayerHands(position));
    ASSERT_TRUE(play("b0b9"));
    EXPECT_EQ(quiet.landed, 1);
    EXPECT_EQ(quiet.completed, 0);
    EXPECT_EQ(screen.winMessage, "Red Win!");
    EXPECT_TRUE(board->getLegalMoves().empty());
}
