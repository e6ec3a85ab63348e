// The handicap board on the shipped content database, headless, with the real robot at a
// low level: the presets replayed onto the start position, the game, undo, saving and the
// stored strings read as input.
#include "BoardHarness.h"

#include "ai/AIRobot.h"
#include "data/SQLiteHelper.h"
#include "engine/UserDefault.h"
#include "game/Fen.h"
#include "game/ForgoBoard.h"
#include "game/Hand.h"
#include "game/Piece.h"
#include "game/PieceType.h"

#include <algorithm>

namespace {

// The left red chariot, the right green horse and the green central soldier taken off.
constexpr const char* THREE_FORGONE = "XDT_MXP_TXX_";
constexpr const char* THREE_FORGONE_FEN =
    "rnbakab1r/9/1c5c1/p1p3p1p/9/9/P1P1P1P1P/1C5C1/9/1NBAKABNR w - - 0 1";

class ForgoBoardTest : public BoardHarness {
protected:
    void SetUp() override {
        BoardHarness::SetUp();
        SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
        UserModel* model = UserModel::getInstance();
        model->setGameMode(MODE_FORGO);
        model->setForgoStr(THREE_FORGONE);
        model->setForgoGameStr("");
        model->setAILevel(0);
    }

    // A new board built as the handicap screen builds it.
    ForgoBoard& makeForgoBoard() {
        if (board) {
            board->getSprite()->removeFromParent();
            board.reset();
        }
        auto made = ForgoBoard::createWithSkin(1);
        forgoBoard = made.get();
        scene->addChild(forgoBoard->getSprite());
        forgoBoard->setGameMode(MODE_FORGO);
        forgoBoard->setDelegate(&screen);
        forgoBoard->addAllPlayerHands();
        forgoBoard->getGreenRobot()->setDelegate(&screen);
        if (!forgoBoard->loadSaveGame()) {
            forgoBoard->loadPuzzle();
        }
        forgoBoard->updateAILevel();
        board = std::move(made);
        return *forgoBoard;
    }

    std::string fen(bool redToMove = true) const { return toFen(board->toFenPosition(redToMove)); }
    bool onlyRedMoves() const {
        const auto& legal = board->getLegalMoves();
        return !legal.empty() && std::all_of(legal.begin(), legal.end(), [](const auto& e) {
            return e.first->getColor() == COLOR_RED;
        });
    }
    static std::string presets(const std::string& forgo) {
        std::string setup;
        for (std::size_t at = 0; at + 2 < forgo.size(); at += 4) {
            setup += SQLiteHelper::getInstance()->getForgoStr(forgo.substr(at, 3));
        }
        return setup;
    }
    static MoveList parsed(const std::string& digits) {
        MoveList moves;
        for (std::size_t at = 0; at + 3 < digits.size(); at += 4) {
            auto digit = [&](std::size_t i) { return digits[at + i] - '0'; };
            moves.push_back({Position{digit(1), digit(0)}, Position{digit(3), digit(2)}});
        }
        return moves;
    }

    ForgoBoard* forgoBoard = nullptr;
};

TEST_F(ForgoBoardTest, ThreePresetsLeaveExactlyThosePiecesOffAndThePlayerToMove) {
    makeForgoBoard();
    EXPECT_EQ(fen(), THREE_FORGONE_FEN);
    EXPECT_TRUE(onlyRedMoves());
    EXPECT_FALSE(screen.hasPendingComputerMove()) << "nothing asks the robot to open";
    EXPECT_EQ(forgoBoard->getMovesPlayed(), 0);
    // The setup is the three presets in the order of the codes.
    const std::string setup = presets(THREE_FORGONE);
    EXPECT_EQ(setup.size(), 3u * 16u);
    EXPECT_EQ(board->getMoveList(), parsed(setup));

    ASSERT_TRUE(play("h2e2"));
    const std::optional<int> reply = answer();
    ASSERT_TRUE(reply);
    EXPECT_TRUE(onlyRedMoves());
    EXPECT_EQ(forgoBoard->getMovesPlayed(), 2);
    EXPECT_EQ(forgoBoard->getGreenRobot()->getAiLevel(), 0) << "the player's level";
}

TEST_F(ForgoBoardTest, UndoStopsAtTheSetup) {
    makeForgoBoard();
    const MoveList setup = board->getMoveList();
    forgoBoard->undoMove();
    EXPECT_EQ(board->getMoveList(), setup) << "nothing played yet";

    ASSERT_TRUE(play("h2e2"));
    ASSERT_TRUE(answer());
    forgoBoard->undoMove();
    EXPECT_EQ(board->getMoveList(), setup);
    EXPECT_EQ(fen(), THREE_FORGONE_FEN);
    EXPECT_TRUE(onlyRedMoves());
    EXPECT_FALSE(screen.undoEnabled);
    forgoBoard->undoMove();
    EXPECT_EQ(board->getMoveList(), setup);
    EXPECT_EQ(fen(), THREE_FORGONE_FEN);
}

TEST_F(ForgoBoardTest, AGameIsStoredOnlyOnceAMoveWasMadeAndResumesWithTheSamePiecesOff) {
    UserModel* model = UserModel::getInstance();
    makeForgoBoard();
    forgoBoard->saveGame();
    EXPECT_EQ(model->getForgoGameStr(), "") << "nobody has moved";

    ASSERT_TRUE(play("h2e2"));
    const std::optional<int> reply = answer();
    ASSERT_TRUE(reply);
    forgoBoard->saveGame();
    const std::string stored = model->getForgoGameStr();
    EXPECT_EQ(stored.size(), presets(THREE_FORGONE).size() + 8);
    EXPECT_EQ(stored.compare(0, 48, presets(THREE_FORGONE)), 0);
    const std::string before = fen();

    makeForgoBoard();
    EXPECT_EQ(fen(), before);
    EXPECT_TRUE(onlyRedMoves());
    EXPECT_FALSE(screen.hasPendingComputerMove()) << "green moved last: the player is to move";
    EXPECT_FALSE(board->getToMark()->isVisible());
    forgoBoard->undoMove();
    EXPECT_EQ(fen(), before) << "restored moves are not taken back";
    // Leaving a resumed game before moving on this board keeps it as it was.
    forgoBoard->saveGame();
    EXPECT_EQ(model->getForgoGameStr(), stored);
}

TEST_F(ForgoBoardTest, TheEndOfAGameCountsTheForgonePiecesAndClearsTheStoredGame) {
    UserModel* model = UserModel::getInstance();
    model->setPuzzle(7);
    model->setPuzzles_win({false});
    struct Case {
        bool redWins;
        const char *message, *event;
    };
    for (const Case& c : {Case{true, "Human win!", "Human_win_3"},
                          Case{false, "computer win!", "computer_win_3"}}) {
        SCOPED_TRACE(c.event);
        screen.winMessage.clear();
        makeForgoBoard();
        ASSERT_TRUE(play("h2e2"));
        ASSERT_TRUE(answer());
        forgoBoard->saveGame();
        ASSERT_NE(model->getForgoGameStr(), "");
        forgoBoard->onGameOver(c.redWins ? board->getBottomHand() : board->getTopHand());
        EXPECT_EQ(screen.winMessage, c.message);
        EXPECT_EQ(screen.winKey, c.event);
        EXPECT_EQ(model->getForgoGameStr(), "");
        EXPECT_EQ(model->getPuzzle(), 7);
        EXPECT_EQ(model->getPuzzles_win(), std::vector<bool>{false});
    }
}

TEST_F(ForgoBoardTest, StoppingTheRobotDiscardsTheStoredGame) {
    makeForgoBoard();
    ASSERT_TRUE(play("h2e2"));
    ASSERT_TRUE(answer());
    forgoBoard->saveGame();
    ASSERT_NE(UserModel::getInstance()->getForgoGameStr(), "");
    forgoBoard->stopRobot();
    EXPECT_EQ(UserModel::getInstance()->getForgoGameStr(), "");
}

// A forgo string that is not a valid choice is no handicap: the start position, and the
// string cleared.
TEST_F(ForgoBoardTest, AForgoStringThatIsNoValidChoiceIsNoHandicapAndCleared) {
    const std::pair<const char*, std::string> cases[] = {
        {"an unknown code", "XDT_ZZZ_"},
        {"both central soldiers", "TDD_TXX_"},
        {"eleven codes", "XDT_MDT_MDP_XDP_PDT_PDP_XXT_MXT_MXP_XXP_PXT_"},
        {"a code twice", "XDT_XDT_"},
        {"no separator", "XDTMXP"},
    };
    for (const auto& [what, forgo] : cases) {
        SCOPED_TRACE(what);
        UserModel::getInstance()->setForgoStr(forgo);
        makeForgoBoard();
        EXPECT_EQ(fen(), START_FEN);
        EXPECT_TRUE(board->getMoveList().empty());
        EXPECT_EQ(UserModel::getInstance()->getForgoStr(), "");
    }
}

TEST_F(ForgoBoardTest, AStoredGameThatDoesNotReplayIsNoneAndCleared) {
    const std::string s = presets(THREE_FORGONE);
    const std::pair<const char*, std::string> cases[] = {
        {"length not a multiple of four", s + "727"},  {"a non-digit", s + "72x2"},
        {"a move from an empty cell", s + "4444"},     {"a move the rules refuse", s + "7270"},
        {"another handicap's setup", presets("XDP_")},
    };
    for (const auto& [what, stored] : cases) {
        SCOPED_TRACE(what);
        UserModel::getInstance()->setForgoGameStr(stored);
        makeForgoBoard();
        EXPECT_EQ(UserModel::getInstance()->getForgoGameStr(), "");
        EXPECT_EQ(
            rl::UserDefault::getInstance()->getStringForKey("SAVE_DATA_UNREPLAYABLE_FORGOGAME_STR"),
            stored);
        EXPECT_EQ(fen(), THREE_FORGONE_FEN);
        EXPECT_TRUE(onlyRedMoves());
    }
}

} // namespace
