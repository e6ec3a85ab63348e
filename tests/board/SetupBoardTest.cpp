// Games from a set-up position: the computer on either side, the replay of the stored
// game, undo back to the set-up position, and the ordinary saved games left alone.
#include "BoardHarness.h"

#include "game/Hand.h"
#include "game/Iccs.h"
#include "game/Piece.h"
#include "game/PieceType.h"
#include "game/SetupBoard.h"

namespace {

class SetupBoardTest : public BoardHarness {
protected:
    // The moves are parsed as notation only, so a list that breaks the rules can be passed on
    // purpose. Whether they can be played is settled when build calls loadSaveGame.
    SetupBoard& makeSetupBoard(SetupPlayers players, const char* fen,
                               std::vector<std::string> moves = {}) {
        SetupGame game;
        game.players = players;
        std::string error;
        EXPECT_TRUE(parseFen(fen, game.start, error)) << error;
        for (const std::string& move : moves) {
            game.moves.push_back(*parseIccsMove(move));
        }
        return build(SetupBoard::createWithSkin(1, std::move(game)));
    }
    SetupBoard& build(std::unique_ptr<SetupBoard> made) {
        EXPECT_NE(made, nullptr);
        // The reference stays good after the pointer is moved into `board`: ownership changes, but
        // the object stays where it is.
        SetupBoard& setup = *made;
        UserModel::getInstance()->setGameMode(setup.getGameMode());
        board = std::move(made);
        scene->addChild(board->getSprite());
        board->setDelegate(&screen);
        board->addAllPlayerHands();
        if (board->getRobot() != nullptr) {
            board->getRobot()->setDelegate(&screen);
        }
        // Loading must report success even when the game has no moves yet, or when its moves are
        // refused and it starts again from its position.
        EXPECT_TRUE(board->loadSaveGame());
        return setup;
    }
    // The side to move comes from the game itself, so comparing this text also checks whose turn
    // it is.
    std::string fen() const { return board->getGame().fen(); }
    std::optional<SetupGame> stored() const {
        std::string error;
        auto game = parseSetupGame(UserModel::getInstance()->getSetupGameStr(), error);
        EXPECT_TRUE(game) << error;
        return game;
    }
};

constexpr const char* ROOK_ENDING = "3k5/9/9/9/9/9/9/9/9/R3K4 w - - 0 1";

TEST_F(SetupBoardTest, TheComputerPlaysRedWhenThePersonTakesBlack) {
    SetupBoard& setup = makeSetupBoard(SetupPlayers::HumanBlack, START_FEN);
    EXPECT_EQ(setup.getGameMode(), MODE_SINGLE_PLAYER);
    ASSERT_NE(board->getAiHand(), nullptr);
    EXPECT_EQ(board->getAiHand()->getPieceColor(), COLOR_RED);
    EXPECT_TRUE(setup.isComputerToMove());
    EXPECT_FALSE(setup.isLeftSideToMove());
    // Red, the computer, moves first, from the set-up position.
    ASSERT_TRUE(answer());
    EXPECT_FALSE(board->getGame().redToMove());
    EXPECT_TRUE(screen.lastMoverWasBottom == false) << "the computer's move is the right side's";
    EXPECT_FALSE(play("a0a1")) << "the computer's pieces are not the person's";
    ASSERT_TRUE(play("h9g7"));
    EXPECT_TRUE(screen.lastMoverWasBottom) << "the person's move is the left side's";
    const auto code = answer();
    ASSERT_TRUE(code);
    board->saveGame();
    const auto game = stored();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->players, SetupPlayers::HumanBlack);
    // The list holds the computer's opening move, the person's h9g7 and the computer's reply, so
    // the person's move is at index 1.
    ASSERT_EQ(game->moves.size(), 3u);
    EXPECT_EQ(toIccs(game->moves[1]), "h9g7");
    EXPECT_EQ(toIccs(game->moves[2]), codeToIccs(*code));
    EXPECT_EQ(UserModel::getInstance()->getGameStr(), "") << "the ordinary game is not touched";

    // Undo keeps the computer's first move; once more, and the computer moves first again.
    board->undoMove();
    // Three moves drop to one because the reply and h9g7 go together. The second undo leaves red,
    // the computer, on turn, so a new search must follow or the game would stand still.
    EXPECT_EQ(board->getMoveList().size(), 1u);
    EXPECT_FALSE(board->getGame().redToMove());
    board->undoMove();
    EXPECT_TRUE(board->getMoveList().empty());
    ASSERT_TRUE(answer());
    EXPECT_EQ(board->getMoveList().size(), 1u);
}

TEST_F(SetupBoardTest, AStoredGameResumesWhereItWas) {
    makeSetupBoard(SetupPlayers::HumanRed, ROOK_ENDING);
    ASSERT_TRUE(play("a0a1"));
    ASSERT_TRUE(answer());
    board->saveGame();
    const std::string before = fen();
    // An ordinary game is stored beside the set-up one. Committing and loading the settings then
    // makes the resumed board depend on the stored text, and the last check shows that the
    // ordinary game came through unchanged.
    UserModel::getInstance()->setGameStr("077477062");
    UserModel::getInstance()->commitSetting();

    UserModel::getInstance()->loadSetting();
    auto again = SetupBoard::createStored(1);
    ASSERT_NE(again, nullptr);
    build(std::move(again));
    EXPECT_EQ(fen(), before);
    EXPECT_FALSE(screen.hasPendingComputerMove()) << "the person is to move";
    EXPECT_EQ(board->getGame().startFen(), ROOK_ENDING);
    EXPECT_EQ(UserModel::getInstance()->getGameStr(), "077477062");
}

TEST_F(SetupBoardTest, UndoGoesBackToThePersonsLastTurnAndNeverPastTheSetUpPosition) {
    makeSetupBoard(SetupPlayers::HumanRed, ROOK_ENDING);
    ASSERT_TRUE(play("a0a1"));
    ASSERT_TRUE(answer());
    // The computer's replies are not fixed, so the position is recorded for comparison. The undos
    // below shorten the move list from 4 to 2 to 0, where it stays.
    const std::string afterOne = fen();
    ASSERT_TRUE(play("a1a2"));
    ASSERT_TRUE(answer());
    board->undoMove();
    EXPECT_EQ(fen(), afterOne);
    board->undoMove();
    EXPECT_EQ(fen(), ROOK_ENDING);
    board->undoMove();
    EXPECT_EQ(fen(), ROOK_ENDING);
    EXPECT_TRUE(board->getMoveList().empty());
    EXPECT_FALSE(screen.hasPendingComputerMove());
}

TEST_F(SetupBoardTest, UndoOfThePersonsFirstMoveGoesBackToTheSetUpPosition) {
    makeSetupBoard(SetupPlayers::HumanBlack, "3k5/9/9/9/9/9/9/9/9/R3K4 b - - 0 1");
    // Black is to move in this position, so the person opens, and taking back both moves returns
    // the turn to the person. In a game the computer opens, an empty list would call for a
    // computer move instead.
    ASSERT_TRUE(play("d9d8"));
    ASSERT_TRUE(answer());
    board->undoMove();
    EXPECT_EQ(fen(), "3k5/9/9/9/9/9/9/9/9/R3K4 b - - 0 1");
    EXPECT_TRUE(board->getMoveList().empty());
    EXPECT_FALSE(screen.hasPendingComputerMove()) << "black, the person, is to move";
}

TEST_F(SetupBoardTest, TwoPlayersTakeTurnsFromTheSideToMove) {
    SetupBoard& setup = makeSetupBoard(SetupPlayers::TwoPlayers, "3k5/9/9/9/9/9/9/9/9/R3K4 b");
    EXPECT_EQ(setup.getGameMode(), MODE_TWO_PLAYER);
    EXPECT_EQ(board->getRobot(), nullptr);
    EXPECT_FALSE(play("a0a1")) << "black is to move";
    ASSERT_TRUE(play("d9d8"));
    ASSERT_TRUE(play("a0a8"));
    // The rook and the black general now share rank 8, written R2k5: rook on a, two empty cells,
    // general on d, five empty cells.
    EXPECT_EQ(fen(), "9/R2k5/9/9/9/9/9/9/9/4K4 b - - 0 1");
    // Clearing drops the moves but keeps the start position. The short FEN given above comes back
    // with its remaining fields filled in as - - 0 1.
    board->clearSavedGame();
    const auto game = stored();
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->moves.empty());
    EXPECT_EQ(toFen(game->start), "3k5/9/9/9/9/9/9/9/9/R3K4 b - - 0 1");
    EXPECT_EQ(UserModel::getInstance()->getTwoPlayerStr(), "");
}

TEST_F(SetupBoardTest, StoredMovesTheRulesRefuseStartTheGameAgainFromItsPosition) {
    // d9d7 is two steps for a general and is refused. The legal a0a8 before it is dropped as well:
    // the replay is all or nothing, and the stored game is rewritten without moves.
    makeSetupBoard(SetupPlayers::TwoPlayers, ROOK_ENDING, {"a0a8", "d9d7"});
    EXPECT_EQ(fen(), ROOK_ENDING);
    EXPECT_TRUE(board->getMoveList().empty());
    const auto game = stored();
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->moves.empty());
    // The first stored move mates: it may be played again.
    ASSERT_TRUE(play("a0a8"));
    // The black general on d9 has no move left: d8 lies on the rook's rank, and on e9 it would
    // face the red general along the open e file. A side without a legal move loses.
    EXPECT_EQ(screen.winMessage, "Red Win!");
}

// A draw offer's search leaves the robot as it was: every move it plays is searched from
// the set-up position, so the next answer is a legal move of that game.
TEST_F(SetupBoardTest, AfterADrawOffersSearchTheComputerStillAnswersFromThePosition) {
    makeSetupBoard(SetupPlayers::HumanBlack,
                   "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b");
    ASSERT_TRUE(play("h9g7"));
    ASSERT_TRUE(answer());
    std::mutex mutex;
    std::condition_variable answered;
    bool reported = false;
    ASSERT_EQ(screen.winMessage, "") << fen();
    // The callback refers to the locals above, so the test has to wait for it before they go out
    // of scope. The flag, read under the mutex, covers a report that arrives before the wait
    // begins.
    ASSERT_TRUE(board->askComputerForDraw([&](const SearchReport&) {
        std::lock_guard lock(mutex);
        reported = true;
        answered.notify_all();
    }));
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(answered.wait_for(lock, std::chrono::seconds(60), [&] { return reported; }));
    }
    board->onComputerSearchAnswered();
    const std::string before = fen();
    const auto& legal = board->getLegalMoves();
    ASSERT_FALSE(legal.empty());
    const auto& [piece, cells] = *legal.begin();
    ASSERT_FALSE(cells.empty());
    // The move is copied out of the legal moves before it is played, since playing it can change
    // the container that `piece` and `cells` refer to.
    const Move move{{piece->getX(), piece->getY()}, cells.front()};
    ASSERT_TRUE(play(toIccs(move)));
    // The code is taken straight from the screen so that its legality can be tested. A robot left
    // on the wrong position could name a move that this one does not allow.
    const auto code = screen.takeComputerMove();
    ASSERT_TRUE(code);
    EXPECT_TRUE(isLegalCode(*code)) << codeToIccs(*code) << " after " << before;
}

TEST_F(SetupBoardTest, AnUnreadableStoredGameMakesNoBoard) {
    UserModel::getInstance()->setSetupGameStr("");
    EXPECT_EQ(SetupBoard::createStored(1), nullptr);
    // The generals stand on d9 and d0 with nothing between them, which the rules forbid.
    UserModel::getInstance()->setSetupGameStr("red|3k5/9/9/9/9/9/9/9/9/3K5 w - - 0 1|");
    EXPECT_EQ(SetupBoard::createStored(1), nullptr) << "facing generals";
}

} // namespace
