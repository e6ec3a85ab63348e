// The board's turn flow, headless: taps, suggestions, finished moves, game over, undo and
// skins, with the real robot at low levels where the computer plays.
#include "BoardHarness.h"

#include "game/Hand.h"
#include "game/Iccs.h"
#include "game/ImageNames.h"
#include "game/Piece.h"
#include "game/PieceType.h"
#include "log/Log.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

namespace {

int countSuggestions(rl::Node* sprite) {
    int count = 0;
    for (rl::Node* child : sprite->getChildren()) {
        count += child->getName() == "SUGGEST_SPRITE" ? 1 : 0;
    }
    return count;
}

FenPosition fen(const char* text) {
    FenPosition position;
    std::string error;
    EXPECT_TRUE(parseFen(text, position, error)) << error;
    return position;
}

using BoardTurnFlowTest = BoardHarness;

TEST_F(BoardTurnFlowTest, TwoPlayerStartGivesRedFortyFourMovesAndRefusesGreen) {
    makeBoard(MODE_TWO_PLAYER);
    EXPECT_EQ(legalMoveCount(), 44);
    for (const auto& [piece, cells] : board->getLegalMoves()) {
        EXPECT_EQ(piece->getColor(), COLOR_RED);
    }
    rl::log::Capture log;
    Piece* greenCannon = board->getPieceAdGrid(7, 7);
    board->getTopHand()->onPieceSelected(greenCannon);
    EXPECT_TRUE(log.contains("it's not your turn..."));
    EXPECT_EQ(countSuggestions(board->getSprite()), 0);
    EXPECT_EQ(board->getSelectedHand(), nullptr);
    EXPECT_FALSE(play("h7e7"));
    EXPECT_TRUE(board->getMoveList().empty());
}

TEST_F(BoardTurnFlowTest, SelectionShowsEveryDestinationAndLiftsCaptures) {
    makeBoard(MODE_TWO_PLAYER);
    Piece* cannon = board->getPieceAdGrid(7, 2);
    board->getBottomHand()->onPieceSelected(cannon);
    const CellList& cells = board->getCurrentSuggestions();
    EXPECT_EQ(cells, board->getLegalMoves().at(cannon));
    EXPECT_EQ(countSuggestions(board->getSprite()), static_cast<int>(cells.size()));
    EXPECT_TRUE(board->getSelectMark()->isVisible());
    EXPECT_EQ(board->getSelectMark()->getPosition(), cannon->getButton()->getPosition());
    // The horse on h9 is the cannon's one capture; its suggestion is lifted by 7 on skin 1.
    const rl::Vec2 horseCell =
        board->getBottomHand()->getBoardPosition(7, 9, board->getBoardHeight());
    int captures = 0;
    for (rl::Node* child : board->getSprite()->getChildren()) {
        auto* button = dynamic_cast<rl::Button*>(child);
        if (child->getName() != "SUGGEST_SPRITE" || button == nullptr) {
            continue;
        }
        if (button->getNormalFile() == images::ATTACK_SUGGESTION) {
            ++captures;
            EXPECT_EQ(button->getPosition().x, horseCell.x);
            EXPECT_EQ(button->getPosition().y, horseCell.y + 7.0f);
        } else {
            EXPECT_EQ(button->getNormalFile(), images::emptySuggestion(COLOR_RED, 1));
        }
    }
    EXPECT_EQ(captures, 1);
    // Selecting another piece replaces the suggestions.
    board->getBottomHand()->onPieceSelected(board->getPieceAdGrid(0, 3));
    EXPECT_EQ(countSuggestions(board->getSprite()), 1);
}

TEST_F(BoardTurnFlowTest, CapturesAndQuietMovesPlayTheirSounds) {
    struct Case {
        std::vector<std::string> moves;
        const char* lastSound;
    };
    const Case cases[] = {{{"h2e2"}, "Button_2.mp3"},
                          {{"h2e2", "h9g7", "e2e6"}, "BambooStickClash01.mp3"}};
    for (const Case& c : cases) {
        makeBoard(MODE_TWO_PLAYER);
        rl::AudioEngine::getInstance()->clearPlayedEffects();
        for (const std::string& move : c.moves) {
            ASSERT_TRUE(play(move)) << move;
        }
        // One sound per real move: the trial moves of the legal-move map play none.
        const auto played = rl::AudioEngine::getInstance()->getPlayedEffects();
        ASSERT_EQ(played.size(), c.moves.size());
        EXPECT_EQ(played.back(), c.lastSound);
    }
}

TEST_F(BoardTurnFlowTest, AFinishedMoveMarksAndRecordsItInTheEngineFrame) {
    makeBoard(MODE_TWO_PLAYER);
    ASSERT_TRUE(play("h2e2"));
    ASSERT_EQ(board->getMoveList().size(), 1u);
    EXPECT_EQ(board->getMoveList()[0], (BoardMove{Position{7, 7}, Position{7, 4}}));
    EXPECT_TRUE(screen.lastMoverWasBottom);
    EXPECT_TRUE(screen.undoEnabled);
    EXPECT_EQ(board->getToMark()->getTag(), 10 * (4 + 1) + 2);
    EXPECT_EQ(board->getFromMark()->getTag(), 10 * (7 + 1) + 2);
    EXPECT_TRUE(board->getFromMark()->isVisible());
    EXPECT_FALSE(board->getSelectMark()->isVisible());
    // Green is to move now.
    for (const auto& [piece, cells] : board->getLegalMoves()) {
        EXPECT_EQ(piece->getColor(), COLOR_GREEN);
    }
}

// Green's general alone on e10; red's chariot closes the last square: no legal move and
// no check, so red, the mover, wins.
TEST_F(BoardTurnFlowTest, StalemateEndsTheGameForTheMover) {
    makeBoard(MODE_TWO_PLAYER, fen("4k4/9/4P3R/9/9/9/9/9/9/3K5 w"));
    rl::AudioEngine::getInstance()->clearPlayedEffects();
    ASSERT_TRUE(play("i7f7"));
    EXPECT_EQ(screen.winMessage, "Red Win!");
    EXPECT_EQ(screen.winKey, "Red_Win");
    EXPECT_TRUE(board->getLegalMoves().empty());
    EXPECT_EQ(rl::AudioEngine::getInstance()->getPlayedEffects().back(), "event7.mp3");
    EXPECT_EQ(UserModel::getInstance()->getTwoPlayerStr(), "");
}

// Red's chariot gives fifteen checks in a row while black's general walks the top of its
// palace, never standing where it stood twice before: the fifteenth check loses for red,
// the fourteenth does not.
TEST_F(BoardTurnFlowTest, TheFifteenthCheckInARowLosesForTheChecker) {
    makeBoard(MODE_TWO_PLAYER, fen("4k4/9/R8/9/9/9/9/9/9/3K5 w"));
    const std::vector<std::string> moves = {
        "a7e7", "e9f9", "e7f7", "f9e9", "f7e7", "e9f9", "e7f7", "f9e9", "f7f9", "e9e8",
        "f9e9", "e8f8", "e9f9", "f8e8", "f9e9", "e8f8", "e9e8", "f8f7", "e8f8", "f7e7",
        "f8e8", "e7f7", "e8f8", "f7e7", "f8f7", "e7e8", "f7e7", "e8f8", "e7f7"};
    int checks = 0;
    for (const std::string& move : moves) {
        ASSERT_EQ(screen.winMessage, "") << "after " << checks << " checks";
        ASSERT_TRUE(play(move)) << move;
        checks += board->getGame().plies().back().gaveCheck ? 1 : 0;
    }
    EXPECT_EQ(checks, 15);
    EXPECT_EQ(board->getBottomHand()->getAttack(), 15);
    EXPECT_EQ(screen.winMessage, "Green Win!");
    EXPECT_EQ(screen.winKey, "Green_Win");
    EXPECT_TRUE(board->getLegalMoves().empty());
    EXPECT_FALSE(board->isRedToMove());
}

// The chariot checking on rank 9 and rank 8 in turn while the general steps between e9
// and e8: the warning when the position stands for the second time, and the perpetual
// check ruled the third time, long before the fifteenth check.
TEST_F(BoardTurnFlowTest, ACheckingCycleIsRuledAPerpetualCheck) {
    makeBoard(MODE_TWO_PLAYER, fen("4k4/9/R8/9/9/9/9/9/9/3K5 w"));
    const std::vector<std::string> cycle = {"e9e8", "a9a8", "e8e9", "a8a9"};
    ASSERT_TRUE(play("a7a9"));
    std::vector<std::string> warnings;
    for (std::size_t ply = 0; screen.winMessage.empty() && ply < 12; ++ply) {
        ASSERT_TRUE(play(cycle[ply % cycle.size()]));
        warnings.push_back(screen.ruleWarning);
    }
    EXPECT_EQ(screen.winMessage, "Red loses: perpetual check");
    EXPECT_EQ(screen.winKey, "Green_Win");
    EXPECT_EQ(warnings.front(), "");
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Repetition: once more and Red loses"),
              warnings.end());
    EXPECT_EQ(screen.ruleWarning, "") << "the warning goes with the end of the game";
    EXPECT_LT(board->getBottomHand()->getAttack(), 15);
    EXPECT_TRUE(board->getLegalMoves().empty());
    EXPECT_EQ(UserModel::getInstance()->getTwoPlayerStr(), "");
}

TEST_F(BoardTurnFlowTest, UndoTakesBackTwoPlies) {
    struct Case {
        std::vector<std::string> moves;
        std::size_t left;
        int redMovesAfter; // legal moves of red after the undo, 0 when green is to move
    };
    const Case cases[] = {{{"h2e2"}, 0, 44}, {{"h2e2", "h9g7", "b2c2"}, 1, 0}};
    for (const Case& c : cases) {
        makeBoard(MODE_TWO_PLAYER);
        for (const std::string& move : c.moves) {
            ASSERT_TRUE(play(move)) << move;
        }
        board->undoMove();
        EXPECT_EQ(board->getMoveList().size(), c.left);
        if (c.redMovesAfter > 0) {
            EXPECT_EQ(legalMoveCount(), c.redMovesAfter);
            EXPECT_FALSE(screen.undoEnabled);
        } else {
            EXPECT_EQ(board->getLegalMoves().begin()->first->getColor(), COLOR_GREEN);
            EXPECT_EQ(board->getPieceTypeAtGrid(4, 2), RED_PHAO);
        }
    }
}

TEST_F(BoardTurnFlowTest, UndoAfterTheComputersFirstMoveLetsItPlayAgain) {
    UserModel::getInstance()->setIsAIFirst(true);
    makeBoard(MODE_SINGLE_PLAYER);
    board->aiFirst();
    ASSERT_TRUE(answer());
    ASSERT_EQ(board->getMoveList().size(), 1u);
    board->undoMove();
    EXPECT_TRUE(board->getMoveList().empty());
    EXPECT_FALSE(screen.undoEnabled);
    const std::optional<int> again = screen.takeComputerMove();
    ASSERT_TRUE(again);
    board->onMoveGeneratedByAI(*again);
    frames(60);
    EXPECT_EQ(board->getMoveList().size(), 1u);
    // The human (black, bottom) is to move.
    EXPECT_EQ(board->getLegalMoves().begin()->first->getColor(), COLOR_GREEN);
}

TEST_F(BoardTurnFlowTest, HumanMoveIsHandedToTheComputerWithUndoDisabled) {
    makeBoard(MODE_SINGLE_PLAYER);
    ASSERT_TRUE(play("h2e2"));
    EXPECT_FALSE(screen.undoEnabled);
    const std::optional<int> code = answer();
    ASSERT_TRUE(code);
    EXPECT_EQ(board->getMoveList().size(), 2u);
    EXPECT_TRUE(screen.undoEnabled);
    EXPECT_FALSE(screen.lastMoverWasBottom);
    EXPECT_TRUE(board->getFromMark()->isVisible());
}

TEST_F(BoardTurnFlowTest, MarksStayOnTheirCellsAfterASkinChange) {
    makeBoard(MODE_SINGLE_PLAYER);
    ASSERT_TRUE(play("h2e2"));
    ASSERT_TRUE(answer());
    const int fromTag = board->getFromMark()->getTag();
    const int toTag = board->getToMark()->getTag();
    board->updateSkin(3);
    EXPECT_EQ(board->getSkin(), 3);
    EXPECT_EQ(board->getPieceOffset(), 0.0f);
    Hand* hand = board->getBottomHand();
    const float height = board->getBoardHeight();
    EXPECT_EQ(board->getFromMark()->getPosition(),
              hand->getBoardPosition(fromTag / 10 - 1, fromTag % 10, height));
    EXPECT_EQ(board->getToMark()->getPosition(),
              hand->getBoardPosition(toTag / 10 - 1, toTag % 10, height));
    EXPECT_EQ(board->getPieceAdGrid(4, 2)->getButton()->getPosition(),
              hand->getBoardPosition(4, 2, height));
}

// The computer against a random legal mover until the game ends: every computer move must
// be one the rules allow. Level 0 of each engine, a fixed seed per engine.
TEST_F(BoardTurnFlowTest, WholeGamesAgainstARandomMoverStayLegal) {
    for (const char* engine : {"XQWLight", "HaQiKiD"}) {
        SCOPED_TRACE(engine);
        UserModel::getInstance()->setAIName(engine);
        screen.winMessage.clear();
        makeBoard(MODE_SINGLE_PLAYER);
        std::mt19937 random(2024);
        for (int ply = 0; ply < 400 && screen.winMessage.empty(); ply += 2) {
            std::vector<std::string> moves;
            for (const auto& [piece, cells] : board->getLegalMoves()) {
                for (const Cell& cell : cells) {
                    moves.push_back(
                        toIccs(IccsMove{piece->getX(), piece->getY(), cell.col, cell.row}));
                }
            }
            ASSERT_FALSE(moves.empty());
            std::sort(moves.begin(), moves.end());
            ASSERT_TRUE(play(moves[random() % moves.size()]));
            if (!screen.winMessage.empty()) {
                break;
            }
            const std::optional<int> code = screen.takeComputerMove();
            ASSERT_TRUE(code);
            ASSERT_TRUE(isLegalCode(*code)) << codeToIccs(*code) << " at ply " << ply;
            const int shown = screen.movesShown;
            board->onMoveGeneratedByAI(*code);
            for (int i = 0; i < 60 && screen.movesShown == shown && screen.winMessage.empty();
                 ++i) {
                frames(1);
            }
        }
        EXPECT_FALSE(screen.winMessage.empty()) << "no result within 400 plies";
    }
}

} // namespace

// A draw offer's position search leaves the engine on the searched position, in its own
// frame; once it has answered, the robot's game is the board's again. The computer moves
// first here, so a robot left on the searched position would misread the player's move.
TEST_F(BoardTurnFlowTest, AfterADrawOffersSearchTheComputerPlaysOnFromTheGame) {
    UserModel::getInstance()->setIsAIFirst(true);
    makeBoard(MODE_SINGLE_PLAYER);
    board->aiFirst();
    ASSERT_TRUE(answer());
    // The player is black, at the bottom: its right cannon to the centre.
    ASSERT_TRUE(play("b7e7"));
    ASSERT_TRUE(answer());
    ASSERT_EQ(board->getMoveList().size(), 3u);

    std::mutex mutex;
    std::optional<SearchReport> report;
    ASSERT_TRUE(board->askComputerForDraw([&](const SearchReport& r) {
        std::lock_guard lock(mutex);
        report = r;
    }));
    for (int i = 0; i < 60000; ++i) {
        {
            std::lock_guard lock(mutex);
            if (report) {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    {
        std::lock_guard lock(mutex);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->error, "");
        EXPECT_FALSE(report->best.isNone());
    }
    EXPECT_FALSE(play("h7g7")) << "the player waits for the answer";
    board->onComputerSearchAnswered();
    ASSERT_TRUE(play("h7g7"));
    ASSERT_TRUE(answer());
    EXPECT_EQ(board->getMoveList().size(), 5u) << "the computer's answer was a move of the game";
}
