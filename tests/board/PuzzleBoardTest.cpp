// The puzzle board on the shipped content database, headless: the real robot at puzzle
// level where a game is played, a scripted engine where only the board's counting matters.
#include "BoardHarness.h"

#include "ai/AIRobot.h"
#include "data/SQLiteHelper.h"
#include "game/Fen.h"
#include "game/Hand.h"
#include "game/Iccs.h"
#include "game/Piece.h"
#include "game/PieceType.h"
#include "game/PuzzleBoard.h"
#include "game/PuzzleProgress.h"
#include "game/StoredRobot.h"

namespace {

// Puzzle 1: after g6g9 the only defence is e8f9, and g9f9 mates.
constexpr const char* PUZZLE1_FEN = "4k4/4aP3/3a5/1r4R2/9/9/9/r8/3K5/9 w - - 0 1";

// An engine that answers at once with a move nobody applies.
class SilentEngine : public AIEngine {
public:
    int setDifficultyLevel(int) override { return 0; }
    int initGame() override { return 0; }
    // All four coordinates are zero, so the move starts and ends on one cell. Tests that use this
    // engine give green's moves through greenMoves instead.
    int generateMove(int* r1, int* c1, int* r2, int* c2) override {
        *r1 = *c1 = *r2 = *c2 = 0;
        return 0;
    }
    int onHumanMove(int, int, int, int) override { return 0; }
    std::string getInfo() override { return "silent"; }
};

// The harness's `board` owns the board and `puzzle` is a plain pointer to the same object.
// makePuzzleBoard sets both, so it has to run before the helpers that use them. Puzzle indexes in
// the user model start at 0 and puzzle numbers in the database at 1: index 0 is setup(1).
class PuzzleBoardTest : public BoardHarness {
protected:
    void SetUp() override {
        BoardHarness::SetUp();
        SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
        // The tests of the last index and of indexes outside the database count on 160 puzzles,
        // indexes 0 to 159, so a different count stops the setup here.
        ASSERT_EQ(SQLiteHelper::getInstance()->getCount(), 160);
        UserModel* model = UserModel::getInstance();
        model->setGameMode(MODE_PUZZLE);
        model->setPuzzle(0);
        model->setSavePuzzleStr("");
        model->setPuzzles_win({false});
    }
    void TearDown() override {
        // Solving a puzzle can leave a fetch of the next one running, so it is waited for before
        // the harness takes its parts down.
        puzzleprogress::waitForFetchesAhead();
        BoardHarness::TearDown();
    }

    // A new board built as the puzzle screen builds it.
    PuzzleBoard& makePuzzleBoard() {
        // The old sprite leaves the scene before its board is destroyed. From here until the end
        // of the method `board` is null, so the loading below works through `puzzle`.
        if (board) {
            board->getSprite()->removeFromParent();
            board.reset();
        }
        auto made = PuzzleBoard::createWithSkin(1);
        puzzle = made.get();
        scene->addChild(puzzle->getSprite());
        puzzle->setGameMode(MODE_PUZZLE);
        puzzle->setDelegate(&screen);
        puzzle->addAllPlayerHands();
        puzzle->getGreenRobot()->setDelegate(&screen);
        // The plain puzzle is loaded only when there is no saved game that can be used. The
        // delegates are set beforehand because loading can already ask the robot for a move, as it
        // does when red moved last in the saved game.
        if (!puzzle->loadSaveGame()) {
            puzzle->loadPuzzle();
        }
        board = std::move(made);
        return *puzzle;
    }

    void useSilentRobot() {
        // The factory ignores the engine kind it is given, so the robot gets a SilentEngine
        // whatever kind is named.
        auto robot = AIRobot::initWith(
            &screen, AIRobot::EngineKind::XQWLight, storedAILevel(),
            [](AIRobot::EngineKind) { return std::unique_ptr<AIEngine>(new SilentEngine()); });
        puzzle->setRobot(std::move(robot));
    }

    // A green move as the screen hands it over: engine rows, the player moving first.
    void greenMoves(const std::string& iccs) {
        const IccsMove m = *parseIccs(iccs);
        // The count is read before the move is handed over, so that a move shown at once is
        // noticed too. The wait ends after 60 frames even if nothing was shown and leaves that to
        // the caller's checks.
        const int shown = screen.movesShown;
        board->onMoveGeneratedByAI(AIRobot::encodeMove(toEngineRow(m.fromRow, false), m.fromCol,
                                                       toEngineRow(m.toRow, false), m.toCol));
        for (int i = 0; i < 60 && screen.movesShown == shown; ++i) {
            frames(1);
        }
    }

    // The side to move comes from the argument, not from the board, so a matching text does not
    // prove whose turn it is. Tests pair it with onlyRedMoves for that.
    std::string fen(bool redToMove = true) const { return toFen(board->toFenPosition(redToMove)); }
    // std::all_of is true for an empty range, so without the emptiness test a position with no
    // legal moves would count as red's turn.
    bool onlyRedMoves() const {
        const auto& legal = board->getLegalMoves();
        return !legal.empty() && std::all_of(legal.begin(), legal.end(), [](const auto& e) {
            return e.first->getColor() == COLOR_RED;
        });
    }
    std::string setup(int number) const {
        return SQLiteHelper::getInstance()->getPuzzleStr(number);
    }

    PuzzleBoard* puzzle = nullptr;
};

TEST_F(PuzzleBoardTest, SetupReplayLeavesRedToMoveAndTheRobotKnowsThePosition) {
    makePuzzleBoard();
    EXPECT_EQ(fen(), PUZZLE1_FEN);
    EXPECT_TRUE(onlyRedMoves());
    EXPECT_FALSE(screen.hasPendingComputerMove()) << "nothing asks the robot before red moves";
    EXPECT_EQ(puzzle->getMovesPlayed(), 0);

    ASSERT_TRUE(play("g6g9"));
    const std::optional<int> reply = answer();
    ASSERT_TRUE(reply);
    // The only legal defence: a robot that missed the setup would answer from the start
    // position instead.
    EXPECT_EQ(codeToIccs(*reply), "e8f9");
    EXPECT_TRUE(onlyRedMoves());
}

TEST_F(PuzzleBoardTest, SolvingMarksThePuzzleAdvancesAndFetchesTheNextOnce) {
    makePuzzleBoard();
    ASSERT_TRUE(play("g6g9"));
    ASSERT_TRUE(answer());
    ASSERT_TRUE(play("g9f9"));
    EXPECT_EQ(screen.winMessage, "Human win!");
    // The event carries the number of the puzzle that is current after the win: index 0 becomes 1,
    // which is puzzle 2.
    EXPECT_EQ(screen.winKey, "Human_win_pz_2");
    UserModel* model = UserModel::getInstance();
    EXPECT_TRUE(model->getPuzzles_win().at(0));
    EXPECT_EQ(model->getPuzzle(), 1);
    EXPECT_EQ(model->getSavePuzzleStr(), "");
    EXPECT_FALSE(puzzle->getIsFirstMove());
    // The fetch ahead leaves puzzle 2 in the database's one-entry cache.
    puzzleprogress::waitForFetchesAhead();
    EXPECT_EQ(SQLiteHelper::getInstance()->getCachePuzzle(), 2);
}

TEST_F(PuzzleBoardTest, TheEndOfAGameNamesThePuzzleThatIsNowCurrent) {
    struct Case {
        int index;
        bool redWins;
        std::string message, event;
        int indexAfter;
    };
    // The number in the event is the new index plus one. Winning at index 7 leads to 8 and so to
    // 9, losing at 4 stays there and gives 5, and winning at the last index, 159, wraps to 0 and
    // gives 1.
    const Case cases[] = {
        {159, true, "Human win!", "Human_win_pz_1", 0},
        {4, false, "computer win!", "computer_win_pz_5", 4},
        {7, true, "Human win!", "Human_win_pz_9", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        UserModel::getInstance()->setPuzzle(c.index);
        // The solved list starts empty, so a win at index 159 has to lengthen it before the entry
        // can be marked.
        UserModel::getInstance()->setPuzzles_win({});
        makePuzzleBoard();
        puzzle->onGameOver(c.redWins ? puzzle->getBottomHand() : puzzle->getTopHand());
        EXPECT_EQ(screen.winMessage, c.message);
        EXPECT_EQ(screen.winKey, c.event);
        EXPECT_EQ(UserModel::getInstance()->getPuzzle(), c.indexAfter);
        const std::vector<bool> solved = UserModel::getInstance()->getPuzzles_win();
        // The size is tested first because after a loss the list may be shorter than the index; a
        // missing entry then reads as unsolved.
        EXPECT_EQ(c.index < static_cast<int>(solved.size()) && solved[c.index], c.redWins);
        EXPECT_EQ(puzzle->getIsFirstMove(), !c.redWins);
    }
}

TEST_F(PuzzleBoardTest, UndoTakesBackPlayedMovesButNeverTheSetup) {
    makePuzzleBoard();
    const MoveList setupMoves = board->getMoveList();
    // Setup moves stand in the same list as played ones, so at least one is needed to show that
    // undo stops in front of them.
    ASSERT_FALSE(setupMoves.empty());
    puzzle->undoMove();
    EXPECT_EQ(board->getMoveList(), setupMoves) << "nothing played yet";

    ASSERT_TRUE(play("g6g9"));
    ASSERT_TRUE(answer());
    EXPECT_EQ(puzzle->getMovesPlayed(), 2);
    puzzle->undoMove();
    EXPECT_EQ(board->getMoveList(), setupMoves);
    EXPECT_EQ(fen(), PUZZLE1_FEN);
    EXPECT_TRUE(onlyRedMoves());
    EXPECT_FALSE(screen.undoEnabled);
    puzzle->undoMove();
    EXPECT_EQ(board->getMoveList(), setupMoves);
}

// A restored game whose last move was red's: the robot answers, one undo takes back only
// that answer (the restored move stays) and the robot is asked again, so the game goes on.
TEST_F(PuzzleBoardTest, UndoAfterOneMoveOnARestoredGameKeepsTheRestoredMove) {
    // The digits are column and row of the origin, then of the target, with rows counted from the
    // top. g6g9 becomes 6, 9-6=3, 6, 9-9=0. It is red's move, so green has to answer after
    // loading.
    UserModel::getInstance()->setSavePuzzleStr(setup(1) + "6360");
    makePuzzleBoard();
    EXPECT_EQ(puzzle->getMovesPlayed(), 0);
    const MoveList restored = board->getMoveList();
    const std::optional<int> reply = answer();
    ASSERT_TRUE(reply);
    EXPECT_EQ(codeToIccs(*reply), "e8f9");
    // Restored moves do not count as played, so the reply is the only one, and undo has a single
    // move to take back instead of a pair.
    EXPECT_EQ(puzzle->getMovesPlayed(), 1);
    puzzle->undoMove();
    EXPECT_EQ(board->getMoveList(), restored);
    const std::optional<int> again = answer();
    ASSERT_TRUE(again) << "the computer is asked to move again";
    EXPECT_EQ(codeToIccs(*again), "e8f9");
}

TEST_F(PuzzleBoardTest, TheSixtiethQuietMoveDrawsAndACaptureRestartsTheCount) {
    makePuzzleBoard();
    useSilentRobot();
    // The red general shuffles d1-d0, a green chariot a2-a3: quiet moves without check.
    auto quietPair = [&](int pair) {
        SCOPED_TRACE(pair);
        ASSERT_TRUE(play(pair % 2 == 0 ? "d1d0" : "d0d1"));
        greenMoves(pair % 2 == 0 ? "a2a3" : "a3a2");
    };
    // Ten pairs make 20 quiet moves. The even number brings the general back to d1 and the chariot
    // to a2, where the moves after the capture expect them.
    for (int pair = 0; pair < 10; ++pair) {
        quietPair(pair);
    }
    EXPECT_EQ(puzzle->getNoCatch(), 20);
    ASSERT_TRUE(play("g6b6")); // the chariot takes the chariot
    EXPECT_EQ(puzzle->getNoCatch(), 0);
    greenMoves("a2a3");
    // Red's general is on d1 after an even number of pairs, green's chariot now on a3.
    for (int move = 2; move < 60; move += 2) {
        // Green's a2a3 after the capture was quiet move 1, so red makes the even ones and `move`
        // is the count after red's turn. At 2 the general goes d1d0 and the chariot a3a2; at 4
        // both return. The loop is left at 58, before green's reply, so that moves 59 and 60 can
        // be checked one at a time.
        ASSERT_TRUE(play(move % 4 == 2 ? "d1d0" : "d0d1"));
        if (move == 58) {
            break;
        }
        greenMoves(move % 4 == 2 ? "a3a2" : "a2a3");
    }
    EXPECT_EQ(puzzle->getNoCatch(), 58);
    greenMoves("a3a2");
    EXPECT_EQ(puzzle->getNoCatch(), 59);
    EXPECT_EQ(screen.winMessage, "") << "fifty-nine quiet moves do not draw";
    ASSERT_TRUE(play("d0d1"));
    EXPECT_EQ(screen.winMessage, "Draw!");
    EXPECT_EQ(screen.winKey, "Draw!");
    EXPECT_EQ(UserModel::getInstance()->getSavePuzzleStr(), "");
}

TEST_F(PuzzleBoardTest, ASavedGameRoundTripsWithoutAFirstMoverDigit) {
    makePuzzleBoard();
    ASSERT_TRUE(play("g6g9"));
    ASSERT_TRUE(answer());
    puzzle->saveGame();
    const std::string stored = UserModel::getInstance()->getSavePuzzleStr();
    // 4150 is the reply e8f9: column 4, row 9-8=1, column 5, row 9-9=0.
    EXPECT_EQ(stored, setup(1) + "6360" + "4150");
    const std::string before = fen();

    makePuzzleBoard();
    EXPECT_EQ(fen(), before);
    EXPECT_TRUE(onlyRedMoves());
    EXPECT_EQ(puzzle->getMovesPlayed(), 0);
    EXPECT_FALSE(screen.hasPendingComputerMove()) << "green moved last: the player is to move";
    puzzle->undoMove();
    EXPECT_EQ(fen(), before) << "restored moves are not taken back";
    // The same text comes out again only if the restored moves stayed in the move list, although
    // undo may not touch them.
    puzzle->saveGame();
    EXPECT_EQ(UserModel::getInstance()->getSavePuzzleStr(), stored);
}

TEST_F(PuzzleBoardTest, AMalformedSavedGameIsNoneAndCleared) {
    const std::string s = setup(1);
    // Read as column, row, column, row, 6390 aims at column 9 when columns run from 0 to 8, 0000
    // starts from the empty corner a9, and 6352 moves the chariot diagonally from g6 to f7. 4150
    // is a legal green move, but red is to move after the setup. The current index stays 0, so
    // setup(2) belongs to a different puzzle.
    const std::pair<const char*, std::string> cases[] = {
        {"length not a multiple of four", s + "636"},
        {"a non-digit", s + "63x0"},
        {"a row off the board digit", s + "6390"},
        {"a move from an empty cell", s + "0000"},
        {"a move the rules refuse", s + "6352"},
        {"green moving first after the setup", s + "4150"},
        {"another puzzle's setup", setup(2)},
        {"not even a setup", "0010"},
    };
    for (const auto& [what, stored] : cases) {
        SCOPED_TRACE(what);
        UserModel::getInstance()->setSavePuzzleStr(stored);
        makePuzzleBoard();
        EXPECT_EQ(UserModel::getInstance()->getSavePuzzleStr(), "");
        // The refused text is kept under a key of its own while the normal slot is emptied, so it
        // is not lost and the next load does not meet it again.
        EXPECT_EQ(rl::UserDefault::getInstance()->getStringForKey(
                      "SAVE_DATA_UNREPLAYABLE_SAVEPUZZLE_STR"),
                  stored);
        EXPECT_EQ(fen(), PUZZLE1_FEN);
        EXPECT_TRUE(onlyRedMoves());
    }
}

TEST_F(PuzzleBoardTest, APuzzleIndexOutsideTheDatabaseReadsAsTheFirst) {
    for (int index : {160, 5000, -1}) {
        SCOPED_TRACE(index);
        UserModel::getInstance()->setPuzzle(index);
        makePuzzleBoard();
        // The corrected index is also written back to the user model, not just used for loading.
        EXPECT_EQ(UserModel::getInstance()->getPuzzle(), 0);
        EXPECT_EQ(fen(), PUZZLE1_FEN);
    }
}

} // namespace
