#include "scenes/RecordPanel.h"
#include "GameSceneFixture.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "game/Board.h"
#include "game/Piece.h"
#include "scenes/MoveListView.h"
#include "scenes/ReviewBoardView.h"
#include "scenes/RecordScene.h"
#include "data/MyGamesStore.h"
#include "notation/Pgn.h"

#include <gtest/gtest.h>

namespace rl::test {
namespace {

using Key = EventKeyboard::KeyCode;

class RecordPanelTest : public GameSceneTest {
protected:
    void press(Key key, unsigned modifiers = EventKeyboard::MOD_NONE) {
        Director::getInstance()->getEventDispatcher()->dispatchKeyPressed(key, modifiers);
        app.frames(1);
    }
    ReviewBoardView* reviewBoard() const {
        return dynamic_cast<ReviewBoardView*>(
            screen->getBoard()->getSprite()->getChildByName(ReviewBoardView::kName));
    }
};

// The keys walk the game; the board under review shows the position after the plies
// shown, and the live game is untouched.
TEST_F(RecordPanelTest, KeysStepThroughTheGameOverTheLiveBoard) {
    open(MODE_TWO_PLAYER);
    for (const char* move : {"h2e2", "h9g7", "h0g2", "i9h9"}) {
        ASSERT_TRUE(play(move)) << move;
    }
    app.frames(2);
    RecordPanel* panel = screen->getRecordPanel();
    ASSERT_NE(panel, nullptr);
    const std::string live = screen->getBoardFen();
    struct Step {
        Key key;
        std::size_t shown;
        const char* fen; // the position on the review board
    };
    const Step steps[] = {
        {Key::KEY_LEFT_ARROW, 3,
         "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R b"},
        {Key::KEY_HOME, 0, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"},
        {Key::KEY_LEFT_ARROW, 0, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"},
        {Key::KEY_RIGHT_ARROW, 1, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b"},
        {Key::KEY_END, 4, "rnbakabr1/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R w"},
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_TRUE(panel->isReviewing());
        EXPECT_EQ(panel->shownPly(), step.shown);
        ASSERT_NE(reviewBoard(), nullptr);
        const std::string fen = toFen(reviewBoard()->shownPosition());
        EXPECT_EQ(fen.substr(0, fen.find(" - ")), step.fen) << step.shown;
        EXPECT_EQ(screen->getBoardFen(), live);
    }
    // Under review the live pieces give way; leaving brings them back.
    const Node* livePiece = screen->getBoard()->getPieceAdGrid(4, 0)->getButton();
    EXPECT_FALSE(livePiece->isVisible());
    panel->leaveReview();
    app.frames(1);
    EXPECT_FALSE(panel->isReviewing());
    EXPECT_EQ(reviewBoard(), nullptr);
    EXPECT_EQ(screen->getBoardFen(), live);
    EXPECT_TRUE(livePiece->isVisible());
    EXPECT_TRUE(screen->getBoard()->getToMark()->isVisible());
}

// The list follows the game: the last move highlighted and in view however long the game.
TEST_F(RecordPanelTest, ListFollowsALongGame) {
    open(MODE_TWO_PLAYER);
    // The first forty plies of a long game.
    const char* game[] = {"b2b9", "h7h8", "b9d9", "i6i5", "d9a9", "e9e8", "h2h9", "b7a7",
                          "h9f9", "g6g5", "f9i9", "i5i4", "a9a6", "g9e7", "i3i4", "c6c5",
                          "a3a4", "h8h7", "g3g4", "a7d7", "g4g5", "e8e9", "i9c9", "d7d8",
                          "c0a2", "d8b8", "g5g6", "e9f9", "i4i5", "h7h9", "c9h9", "e7c9",
                          "h9c9", "b8b1", "i0i4", "b1b6", "a6e6", "b6a6", "a4a5", "a6b6"};
    for (const char* move : game) {
        ASSERT_TRUE(play(move)) << move;
    }
    app.frames(2);
    auto* list =
        dynamic_cast<MoveListView*>(screen->getRecordPanel()->getChildByName(MoveListView::kName));
    ASSERT_NE(list, nullptr);
    // 40 plies: 20 pairs; the row of the last one is the last row in view.
    const int lastRow = (20 - 1) / list->pairsPerRow();
    EXPECT_EQ(list->firstRowInView() + list->rowsInView() - 1, lastRow);
    EXPECT_NE(list->getChildByName(std::string(MoveListView::kPlyPrefix) + "40"), nullptr);
    EXPECT_EQ(list->getChildByName(std::string(MoveListView::kPlyPrefix) + "1"), nullptr);
}

} // namespace
} // namespace rl::test

namespace rl::test {
namespace {

// A two-player game left for a new one is kept as abandoned, with its moves as PGN; a
// screen without moves keeps nothing.
TEST_F(GameSceneTest, AnAbandonedGameIsKeptInMyGames) {
    open(MODE_TWO_PLAYER);
    app.tap(screen->getReplayButton());
    app.frames(90);
    std::string error;
    auto store = MyGamesStore::openInDataFolder(error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_TRUE(store->list().empty());

    screen = dynamic_cast<GameScene*>(
        Director::getInstance()->getRunningScene()->getChildByName(GameSaver::kMainLayerName));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(play("h2e2"));
    ASSERT_TRUE(play("h9g7"));
    app.tap(screen->getReplayButton());
    app.frames(2);
    const std::vector<StoredGame> games = store->list();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].mode, MODE_TWO_PLAYER);
    EXPECT_EQ(games[0].result, GameOutcome::Abandoned);
    std::vector<notation::GameRecord> records;
    ASSERT_TRUE(notation::readPgn(games[0].record, records, error)) << error;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].moves.size(), 2u);
    EXPECT_EQ(records[0].result, "*");
    EXPECT_EQ(records[0].tag("Hints"), "0");
}

} // namespace
} // namespace rl::test

namespace rl::test {
namespace {

// The game copied as PGN reads back as the same moves; the FEN is the position shown.
TEST_F(RecordPanelTest, CopiedTextsReadBackAsTheGameAndThePosition) {
    open(MODE_TWO_PLAYER);
    for (const char* move : {"h2e2", "h9g7", "h0g2"}) {
        ASSERT_TRUE(play(move)) << move;
    }
    app.frames(2);
    RecordPanel* panel = screen->getRecordPanel();
    std::vector<notation::GameRecord> games;
    std::string error;
    ASSERT_TRUE(notation::readPgn(panel->pgnText(), games, error)) << error;
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].moves, panel->recordMoves());
    EXPECT_EQ(panel->fenText(), screen->getBoardFen());
    panel->review(1);
    EXPECT_EQ(panel->fenText(),
              "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 0 1");
}

// A pasted game opens on a record screen of its own; a text that is no game is said under
// the list and opens nothing.
TEST_F(RecordPanelTest, PastedTextOpensInReviewOrIsRefused) {
    open(MODE_TWO_PLAYER);
    app.frames(2);
    RecordPanel* panel = screen->getRecordPanel();
    Scene* game = Director::getInstance()->getRunningScene();
    EXPECT_FALSE(panel->openText("1. C2.5 R1+5"));
    app.frames(1);
    auto* message = dynamic_cast<Label*>(panel->getChildByName(RecordPanel::kMessageName));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_NE(message->getString().find("R1+5"), std::string::npos) << message->getString();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), game);

    EXPECT_TRUE(panel->openText("1. C2.5 H8+7 2. H2+3"));
    app.frames(3);
    Scene* shown = Director::getInstance()->getRunningScene();
    ASSERT_NE(shown, game);
    auto* record = dynamic_cast<RecordScene*>(shown->getChildByName(RecordScene::kLayerName));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getRecordPanel()->recordMoves().size(), 3u);
    record->onFirstKeyClick();
    app.frames(3);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), game);
}

} // namespace
} // namespace rl::test

namespace rl::test {
namespace {

// F turns the board round: red's corner goes to the top right, the pieces stay upright, a
// move is played on the turned board as on the other, and the next board of the mode is
// turned too; the other modes are not.
TEST_F(RecordPanelTest, FTurnsTheBoardRoundAndTheModeRemembersIt) {
    open(MODE_TWO_PLAYER);
    const Vec2 before = screen->getCellPoint(0, 0);
    press(EventKeyboard::letter('f'));
    const Vec2 after = screen->getCellPoint(0, 0);
    EXPECT_GT(after.x, before.x);
    EXPECT_GT(after.y, before.y);
    Sprite* image = screen->getBoard()->getSprite();
    EXPECT_EQ(image->getRotation(), 180.0f);
    const Node* piece = screen->getBoard()->getPieceAdGrid(0, 0)->getButton();
    EXPECT_EQ(piece->getRotation(), 180.0f); // upright on the turned board
    EXPECT_EQ(model->getFlippedModes(), "1");
    ASSERT_TRUE(play("h2e2"));
    EXPECT_EQ(screen->getBoard()->getMoveList().size(), 1u);

    open(MODE_TWO_PLAYER);
    EXPECT_TRUE(screen->getRecordPanel()->isFlipped());
    press(EventKeyboard::letter('f'));
    EXPECT_EQ(model->getFlippedModes(), "");
    EXPECT_EQ(screen->getBoard()->getSprite()->getRotation(), 0.0f);
}

} // namespace
} // namespace rl::test

namespace rl::test {
namespace {

// Ctrl+C puts the game on the clipboard as PGN, Ctrl+Shift+C the position as FEN, and
// Ctrl+V opens the clipboard's game in review.
TEST_F(RecordPanelTest, ClipboardKeysCopyAndPaste) {
    open(MODE_TWO_PLAYER);
    ASSERT_TRUE(play("h2e2"));
    app.frames(2);
    Application* application = Application::getInstance();
    press(EventKeyboard::letter('c'), EventKeyboard::MOD_CTRL);
    EXPECT_EQ(application->getClipboardText(), screen->getRecordPanel()->pgnText());
    press(EventKeyboard::letter('c'), EventKeyboard::MOD_CTRL | EventKeyboard::MOD_SHIFT);
    EXPECT_EQ(application->getClipboardText(), screen->getBoardFen());

    application->setClipboardText("3k5/9/9/9/9/9/9/9/R8/4K4 w");
    Scene* game = Director::getInstance()->getRunningScene();
    press(EventKeyboard::letter('v'), EventKeyboard::MOD_CTRL);
    app.frames(3);
    Scene* shown = Director::getInstance()->getRunningScene();
    ASSERT_NE(shown, game);
    auto* record = dynamic_cast<RecordScene*>(shown->getChildByName(RecordScene::kLayerName));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->fenText(), "3k5/9/9/9/9/9/9/9/R8/4K4 w - - 0 1");
}

} // namespace
} // namespace rl::test
