// The handicap board on the shipped content database, headless, with the real robot at a
// low level: the presets replayed onto the start position, the game, undo, saving and the
// stored strings read as input.
#include "BoardHarness.h"

#include "ai/AIRobot.h"
#include "ai/MoveCode.h"
#include "data/SQLiteHelper.h"
#include "engine/UserDefault.h"
#include "game/Fen.h"
#include "game/ForgoBoard.h"
#include "game/Hand.h"
#include "game/Iccs.h"
#include "game/Piece.h"
#include "game/PieceType.h"

#include <algorithm>
#include <chrono>
#include <future>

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

    // The stored form of ICCS moves on this board: column and engine row of each end.
    static std::string digitsOf(const std::vector<std::string>& moves) {
        std::string digits;
        for (const std::string& iccs : moves) {
            const IccsMove m = *parseIccs(iccs);
            for (const int d : {m.fromCol, 9 - m.fromRow, m.toCol, 9 - m.toRow}) {
                digits += static_cast<char>('0' + d);
            }
        }
        return digits;
    }
    // The computer's move as the robot would deliver it.
    static int codeOf(const std::string& iccs) {
        const IccsMove m = *parseIccs(iccs);
        return movecode::encode(9 - m.fromRow, m.fromCol, 9 - m.toRow, m.toCol);
    }

    ForgoBoard* forgoBoard = nullptr;
};

// The red and the green horse out and back: the handicap position comes back every four
// plies. Nothing in the cycle attacks anything, so its third time is a plain draw.
const std::vector<std::string> HORSE_CYCLE = {"h0g2", "b9c7", "g2h0", "c7b9"};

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

// A game stored one and a half cycles in: the resumed board warns at once, and the cycle
// completed on it is the third time, ruled a draw with the reason on the panel.
TEST_F(ForgoBoardTest, AResumedHandicapGameKeepsCountingItsRepetitionToADraw) {
    UserModel* model = UserModel::getInstance();
    std::vector<std::string> stored = HORSE_CYCLE;
    stored.insert(stored.end(), {HORSE_CYCLE[0], HORSE_CYCLE[1]});
    model->setForgoGameStr(presets(THREE_FORGONE) + digitsOf(stored));
    makeForgoBoard();
    ASSERT_TRUE(onlyRedMoves()) << "the stored game replayed";
    EXPECT_EQ(screen.ruleWarning, "Repetition: once more is a draw");

    ASSERT_TRUE(play(HORSE_CYCLE[2]));
    EXPECT_EQ(screen.winMessage, "");
    EXPECT_EQ(screen.ruleWarning, "Repetition: once more is a draw");
    // Whatever the robot found, the computer's move here is the one closing the cycle.
    ASSERT_TRUE(screen.takeComputerMove());
    board->onMoveGeneratedByAI(codeOf(HORSE_CYCLE[3]));
    for (int i = 0; i < 60 && screen.winMessage.empty(); ++i) {
        frames(1);
    }
    EXPECT_EQ(screen.winMessage, "Draw by repetition");
    EXPECT_EQ(screen.winKey, "Draw");
    EXPECT_EQ(screen.ruleWarning, "");
    EXPECT_TRUE(board->getLegalMoves().empty());
    EXPECT_EQ(model->getForgoGameStr(), "");
}

// A draw offer's search is of the handicap position as it stands: the engine finds a move
// for the player, and the board takes moves again once the answer is in.
TEST_F(ForgoBoardTest, TheComputerWeighsADrawOfferOnTheHandicapPosition) {
    makeForgoBoard();
    ASSERT_TRUE(play("h2e2"));
    ASSERT_TRUE(answer());
    auto promise = std::make_shared<std::promise<SearchReport>>();
    std::future<SearchReport> reported = promise->get_future();
    ASSERT_TRUE(forgoBoard->askComputerForDraw(
        [promise](const SearchReport& report) { promise->set_value(report); }));
    ASSERT_EQ(reported.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    const SearchReport report = reported.get();
    EXPECT_EQ(report.error, "");
    ASSERT_FALSE(report.best.isNone());
    forgoBoard->onComputerSearchAnswered();
    EXPECT_TRUE(onlyRedMoves());
    const std::string iccs = toIccs(report.best);
    ASSERT_TRUE(play(iccs)) << "the engine's move is legal here: " << iccs;
    EXPECT_TRUE(answer()) << "the robot follows the game again";
}

// The puzzles' draw after sixty quiet moves is not a handicap game's rule: seventy-odd plies
// without a capture, no position standing a third time (a soldier steps forward between two
// outings of the horse), and the game goes on; the judge counts them toward its own limit.
TEST_F(ForgoBoardTest, SixtyQuietPliesDoNotEndAHandicapGame) {
    makeForgoBoard();
    const std::vector<std::string> advances = {"e3e4", "e4e5", "e5e6", "e6e7", "a3a4", "a4a5",
                                               "c3c4", "c4c5", "g3g4", "g4g5", "i3i4", "i4i5"};
    std::vector<std::string> red;
    for (const std::string& advance : advances) {
        red.insert(red.end(), {"h0g2", "g2h0", advance});
    }
    const std::string green[] = {"b9c7", "c7b9"};
    int ply = 0;
    for (const std::string& move : red) {
        ASSERT_TRUE(play(move)) << move << " at ply " << ply;
        ASSERT_TRUE(screen.takeComputerMove());
        board->onMoveGeneratedByAI(codeOf(green[(ply / 2) % 2]));
        for (int i = 0; i < 60 && !onlyRedMoves() && screen.winMessage.empty(); ++i) {
            frames(1);
        }
        ASSERT_EQ(screen.winMessage, "") << "after " << move;
        ASSERT_TRUE(onlyRedMoves()) << "green answered " << move;
        // The robot follows the board's game again before it is asked for the next answer.
        AIRobot* robot = forgoBoard->getGreenRobot();
        robot->resetRobot_sync();
        for (const BoardMove& played : board->getMoveList()) {
            robot->onMove_sync(played[0], played[1]);
        }
        ply += 2;
    }
    EXPECT_GT(ply, 60) << "past the puzzles' limit";
    EXPECT_GE(board->getGame().judge().quietPlies(), ply);
    EXPECT_EQ(screen.ruleWarning, "");
}

} // namespace
