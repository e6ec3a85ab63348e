// Saved games: the digit string written at saving, the restore by replay, and strings this
// game cannot have written, which count as no saved game and are cleared.
#include "BoardHarness.h"

#include "game/Piece.h"
#include "game/PieceType.h"

namespace {

using SavedGameTest = BoardHarness;

bool redToMove(const Board& board) {
    return board.getLegalMoves().begin()->first->getColor() == COLOR_RED;
}

TEST_F(SavedGameTest, AnUntouchedGameSavesTheEmptyString) {
    UserModel::getInstance()->setGameStr("077477062");
    makeBoard(MODE_SINGLE_PLAYER);
    board->saveGame();
    EXPECT_EQ(UserModel::getInstance()->getGameStr(), "");
    EXPECT_FALSE(board->loadSaveGame());
}

TEST_F(SavedGameTest, SavingWritesTheFlagAndFourDigitsPerMove) {
    makeBoard(MODE_SINGLE_PLAYER);
    ASSERT_TRUE(play("h2e2"));
    ASSERT_TRUE(answer());
    board->saveGame();
    const std::string saved = UserModel::getInstance()->getGameStr();
    ASSERT_EQ(saved.size(), 9u);
    EXPECT_EQ(saved.substr(0, 5), "07747");
    // The stored document holds it too.
    UserModel::getInstance()->setGameStr("");
    UserModel::getInstance()->loadSetting();
    EXPECT_EQ(UserModel::getInstance()->getGameStr(), saved);
}

TEST_F(SavedGameTest, TheNineDigitExampleRestoresCannonAndHorse) {
    UserModel::getInstance()->setGameStr("077477062");
    makeBoard(MODE_SINGLE_PLAYER);
    ASSERT_TRUE(board->loadSaveGame());
    EXPECT_EQ(board->getPieceTypeAtGrid(4, 2), RED_PHAO);
    EXPECT_EQ(board->getPieceTypeAtGrid(7, 2), EMPTY_GRID);
    EXPECT_EQ(board->getPieceTypeAtGrid(6, 7), GREEN_MA);
    EXPECT_EQ(board->getPieceTypeAtGrid(7, 9), EMPTY_GRID);
    EXPECT_EQ(board->getMoveList().size(), 2u);
    EXPECT_TRUE(redToMove(*board));
    EXPECT_FALSE(screen.hasPendingComputerMove());
    // The engine followed the replay: it answers the human's next move.
    ASSERT_TRUE(play("h0g2"));
    ASSERT_TRUE(answer());
    EXPECT_EQ(board->getMoveList().size(), 4u);
}

TEST_F(SavedGameTest, AFlagThatNoLongerFitsDiscardsTheGame) {
    struct Case {
        const char* saved;
        bool aiFirst;
    };
    for (const Case& c : {Case{"107477062", false}, Case{"077477062", true}}) {
        UserModel::getInstance()->setIsAIFirst(c.aiFirst);
        UserModel::getInstance()->setGameStr(c.saved);
        makeBoard(MODE_SINGLE_PLAYER);
        EXPECT_FALSE(board->loadSaveGame()) << c.saved;
        EXPECT_EQ(UserModel::getInstance()->getGameStr(), "");
        EXPECT_TRUE(board->getMoveList().empty());
    }
}

TEST_F(SavedGameTest, TheComputerAnswersWhenTheHumanMovedLast) {
    UserModel::getInstance()->setGameStr("07747");
    makeBoard(MODE_SINGLE_PLAYER);
    ASSERT_TRUE(board->loadSaveGame());
    ASSERT_TRUE(answer());
    EXPECT_EQ(board->getMoveList().size(), 2u);
    EXPECT_TRUE(redToMove(*board));
}

TEST_F(SavedGameTest, AnOddTwoPlayerListLeavesGreenToMove) {
    UserModel::getInstance()->setTwoPlayerStr("07747");
    makeBoard(MODE_TWO_PLAYER);
    ASSERT_TRUE(board->loadSaveGame());
    EXPECT_EQ(board->getMoveList().size(), 1u);
    EXPECT_FALSE(redToMove(*board));
    EXPECT_TRUE(board->getToMark()->isVisible());
    EXPECT_TRUE(board->getFromMark()->isVisible());
}

TEST_F(SavedGameTest, MalformedStringsCountAsNoSavedGameAndAreCleared) {
    const char* cases[] = {
        "0774",      // length is not 1 + 4n
        "077477",    // length is not 1 + 4n
        "07a47",     // not a digit
        "0-747",     // not a digit
        "04544",     // from an empty cell
        "09747",     // column 9 is off the board
        "07768",     // a cannon moving diagonally
        "00001",     // green moving first
        "077477747", // the second move from the cell the first one left
        "x7747",     // the flag is not a digit
    };
    for (const char* saved : cases) {
        SCOPED_TRACE(saved);
        UserModel::getInstance()->setGameStr(saved);
        makeBoard(MODE_SINGLE_PLAYER);
        EXPECT_FALSE(board->loadSaveGame());
        EXPECT_EQ(UserModel::getInstance()->getGameStr(), "");
        EXPECT_EQ(
            rl::UserDefault::getInstance()->getStringForKey("SAVE_DATA_UNREPLAYABLE_GAME_STR"),
            saved);
        EXPECT_TRUE(board->getMoveList().empty());
        EXPECT_EQ(legalMoveCount(), 44);
        EXPECT_FALSE(screen.hasPendingComputerMove());
        // The game goes on from the start.
        EXPECT_TRUE(play("h2e2"));
        EXPECT_TRUE(answer());
    }
}

} // namespace
