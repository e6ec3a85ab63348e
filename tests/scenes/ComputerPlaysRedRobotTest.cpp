// Red moves first: a computer that opens the game plays red, at the top, and the player
// black at the bottom. The game, its record, the saved game, My games, the turned board and
// the board under review all say so.
#include "GameSceneFixture.h"

#include "data/MyGamesStore.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/SceneQuery.h"
#include "game/Board.h"
#include "game/Hand.h"
#include "game/Iccs.h"
#include "game/ImageNames.h"
#include "game/Piece.h"
#include "game/PieceType.h"
#include "notation/MoveList.h"
#include "notation/Pgn.h"
#include "scenes/RecordPanel.h"
#include "scenes/ReviewBoardView.h"

#include <gtest/gtest.h>

namespace rl::test {
namespace {

constexpr const char* kStartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

class ComputerPlaysRedRobotTest : public GameSceneTest {
protected:
    void press(EventKeyboard::KeyCode key) {
        Director::getInstance()->getEventDispatcher()->dispatchKeyPressed(key,
                                                                          EventKeyboard::MOD_NONE);
        app.frames(1);
    }
    // The design point at the centre of a node.
    static Vec2 pointOf(const Node* node) {
        const Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2{0.5f * size.width, 0.5f * size.height});
    }
    static void expectSamePoint(Vec2 a, Vec2 b) {
        EXPECT_NEAR(a.x, b.x, 0.01f);
        EXPECT_NEAR(a.y, b.y, 0.01f);
    }
    // Whether a point stands in the upper half of the board on screen.
    bool inUpperHalf(Vec2 point) const {
        return point.y > pointOf(screen->getBoard()->getSprite()).y;
    }
    Vec2 redGeneralPoint() const {
        Board* board = screen->getBoard();
        return pointOf(board->handOf(COLOR_RED)->getKing()->getButton());
    }
    // The moves on the board written in WXF.
    std::vector<notation::MoveListEntry> wxfList() const {
        const Game& game = screen->getBoard()->getGame();
        std::vector<Move> moves;
        for (const Ply& ply : game.plies()) {
            moves.push_back(ply.move);
        }
        notation::MoveList list;
        list.update(game.start(), moves, notation::Notation::Wxf);
        return list.entries();
    }
};

// A new game with "Moves 1st: Computer": red, the computer's, stands at the top and opens;
// the game's record is a red-first game, and the player's answer is black's move.
TEST_F(ComputerPlaysRedRobotTest, TheComputerOpensWithRedFromTheTop) {
    model->setIsAIFirst(true);
    open(MODE_SINGLE_PLAYER);
    Board* board = screen->getBoard();
    ASSERT_TRUE(board->isRedAtTop());
    EXPECT_EQ(board->getTopHand()->getPieceColor(), COLOR_RED);
    EXPECT_EQ(board->getBottomHand()->getPieceColor(), COLOR_GREEN);
    EXPECT_EQ(board->getAiHand(), board->getTopHand());
    EXPECT_EQ(board->getGame().startFen().rfind(kStartFen, 0), 0u) << board->getGame().startFen();
    EXPECT_TRUE(inUpperHalf(redGeneralPoint()));
    // Red's corner (a0) is the top right cell on screen.
    EXPECT_GT(screen->getCellPoint(0, 0).x, screen->getCellPoint(8, 9).x);
    EXPECT_GT(screen->getCellPoint(0, 0).y, screen->getCellPoint(8, 9).y);

    ASSERT_TRUE(framesUntilMoves(1));
    ASSERT_EQ(board->getGame().plies().size(), 1u);
    EXPECT_EQ(colorOfUnique(board->getGame().plies()[0].moved), COLOR_RED);
    EXPECT_FALSE(board->isRedToMove());
    // The player's horse, black's left one on b9 seen from red, is at the bottom left.
    EXPECT_FALSE(play("h0g2")) << "red's pieces are the computer's";
    ASSERT_TRUE(play("h9g7"));
    ASSERT_TRUE(framesUntilMoves(3));

    const std::vector<notation::MoveListEntry> list = wxfList();
    ASSERT_GE(list.size(), 3u);
    EXPECT_TRUE(list[0].red);
    EXPECT_EQ(list[0].moveNumber, 1u);
    EXPECT_FALSE(list[1].red);
    EXPECT_EQ(list[1].text, "H8+7");
    EXPECT_TRUE(list[2].red);
    EXPECT_EQ(list[2].moveNumber, 2u);
    // The copied record is the same red-first game.
    screen->getRecordPanel()->refresh();
    const std::string pgn = screen->getRecordPanel()->pgnText();
    EXPECT_NE(pgn.find("1. " + list[0].text + " H8+7 2. " + list[2].text), std::string::npos)
        << pgn;
    EXPECT_EQ(pgn.find("[FEN"), std::string::npos) << "a game from the start layout" << pgn;

    // Left for a new game, it is kept in My games as the player's game with black.
    app.tap(screen->getReplayButton());
    app.frames(2);
    std::string error;
    auto store = MyGamesStore::openInDataFolder(error);
    ASSERT_NE(store, nullptr) << error;
    const std::vector<StoredGame> games = store->list();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].side, PlayerSide::Black);
    std::vector<notation::GameRecord> records;
    ASSERT_TRUE(notation::readPgn(games[0].record, records, error)) << error;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].tag("Black"), "Player");
    EXPECT_EQ(records[0].tag("Red").rfind("XQWLight", 0), 0u) << records[0].tag("Red");
    ASSERT_GE(records[0].moves.size(), 3u);
    EXPECT_EQ(records[0].moves[1], (Move{{7, 9}, {6, 7}}));
}

// The saved string keeps its form: a first-mover digit, then column and engine row of each
// move's cells. A game saved by an earlier build, which played the computer's pieces at the
// top in green, replays move for move on the same cells and resumes with the computer, now
// red, to move; saving writes the same string back.
TEST_F(ComputerPlaysRedRobotTest, AnOlderSavedGameResumesOnTheSameCellsWithRedAtTheTop) {
    // The computer's cannon from the top's left file to the centre, the player's cannon
    // from the bottom's right file to the centre.
    const std::string saved = "177477242";
    model->setIsAIFirst(false); // the saved game keeps its own sides
    model->setGameStr(saved);
    open(MODE_SINGLE_PLAYER);
    Board* board = screen->getBoard();
    ASSERT_TRUE(board->isRedAtTop());
    ASSERT_EQ(board->getMoveList().size(), 2u);
    const Piece* computers = board->getPieceAdGrid(4, 7);
    const Piece* players = board->getPieceAdGrid(4, 2);
    ASSERT_NE(computers, nullptr);
    ASSERT_NE(players, nullptr);
    EXPECT_EQ(computers->getUniqueType(), RED_PHAO);
    EXPECT_EQ(players->getUniqueType(), GREEN_PHAO);
    EXPECT_EQ(board->getGame().fen().rfind(
                  "rnbakabnr/9/4c2c1/p1p1p1p1p/9/9/P1P1P1P1P/4C2C1/9/RNBAKABNR w", 0),
              0u)
        << board->getGame().fen();
    EXPECT_EQ(board->getGame().iccsMoves(), (std::vector<std::string>{"b2e2", "b7e7"}));
    board->saveGame();
    EXPECT_EQ(model->getGameStr(), saved);
    // The computer, red, answers.
    ASSERT_TRUE(framesUntilMoves(3));
    EXPECT_EQ(colorOfUnique(board->getGame().plies()[2].moved), COLOR_RED);
}

// The turned board and the computer's red at the top compose: in each of the four ways the
// player's side ends at the bottom unless the board is turned, a tap and a drag land on the
// cells they name, and the last move's marks stand on its cells.
TEST_F(ComputerPlaysRedRobotTest, TheTurnedBoardComposesWithRedAtTheTop) {
    struct Case {
        bool computerFirst;
        bool turned;
        const char* tapped; // the player's cannon to the centre
        const char* dragged; // then its horse
    };
    const Case cases[] = {
        {false, false, "h2e2", "h0g2"},
        {false, true, "h2e2", "h0g2"},
        {true, false, "h7e7", "h9g7"},
        {true, true, "h7e7", "h9g7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.computerFirst ? "computer first" : "player first") +
                     (c.turned ? ", turned" : ""));
        model->setIsAIFirst(c.computerFirst);
        model->setGameStr("");
        model->setFlippedModes(c.turned ? "0" : "");
        open(MODE_SINGLE_PLAYER);
        Board* board = screen->getBoard();
        ASSERT_EQ(screen->getRecordPanel()->isFlipped(), c.turned);
        const std::size_t opened = c.computerFirst ? 1 : 0;
        ASSERT_TRUE(framesUntilMoves(opened));
        EXPECT_EQ(inUpperHalf(redGeneralPoint()), c.computerFirst != c.turned);

        ASSERT_TRUE(play(c.tapped));
        const std::optional<IccsMove> tapped = parseIccs(c.tapped);
        expectSamePoint(pointOf(board->getToMark()),
                        screen->getCellPoint(tapped->toCol, tapped->toRow));
        expectSamePoint(pointOf(board->getFromMark()),
                        screen->getCellPoint(tapped->fromCol, tapped->fromRow));
        ASSERT_TRUE(framesUntilMoves(opened + 2));

        const std::optional<IccsMove> dragged = parseIccs(c.dragged);
        const Vec2 from = screen->getCellPoint(dragged->fromCol, dragged->fromRow);
        const Vec2 to = screen->getCellPoint(dragged->toCol, dragged->toRow);
        app.touchDown(from);
        app.frames(1);
        for (int step = 1; step <= 4; ++step) {
            app.touchMove(from + (to - from) * (0.25f * float(step)));
            app.frames(1);
        }
        app.touchUp(to);
        ASSERT_TRUE(framesUntilMoves(opened + 3));
        const Move last = board->getGame().plies()[opened + 2].move;
        EXPECT_EQ(last, (Move{{dragged->fromCol, dragged->fromRow}, {dragged->toCol, dragged->toRow}}));
        board->stopRobot();
    }
    model->setFlippedModes("");
}

// Under review the position shown stands as the live board shows it: red at the top.
TEST_F(ComputerPlaysRedRobotTest, TheBoardUnderReviewKeepsRedAtTheTop) {
    model->setIsAIFirst(true);
    model->setFlippedModes("");
    open(MODE_SINGLE_PLAYER);
    ASSERT_TRUE(framesUntilMoves(1));
    ASSERT_TRUE(play("h9g7"));
    ASSERT_TRUE(framesUntilMoves(3));
    press(EventKeyboard::KeyCode::KEY_HOME);
    Node* review = screen->getBoard()->getSprite()->getChildByName(ReviewBoardView::kName);
    ASSERT_NE(review, nullptr);
    for (int color : {COLOR_RED, COLOR_GREEN}) {
        const std::string image = images::piece(PIECE_TUONG, color, model->getBoardType());
        const std::vector<Node*> generals = scene_query::findAll(review, [&](Node* node) {
            return node->isVisible() && scene_query::showsImage(node, image);
        });
        ASSERT_EQ(generals.size(), 1u) << image;
        EXPECT_EQ(inUpperHalf(pointOf(generals[0])), color == COLOR_RED) << image;
    }
    screen->getBoard()->stopRobot();
}

} // namespace
} // namespace rl::test
