// The node-free game model: plies, undo, the end of a game and the notations out.
#include "game/Game.h"
#include "game/Fen.h"
#include "game/Iccs.h"
#include "game/PieceType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Move mv(const std::string& iccs) {
    return *parseIccsMove(iccs);
}

Game gameAt(const std::string& fen) {
    FenPosition position;
    std::string error;
    EXPECT_TRUE(parseFen(fen, position, error)) << fen << ": " << error;
    return Game(position);
}

// Red's chariot checks along rank 9 and rank 8 in turn while black's general steps between
// e9 and e8: every red move is a check.
const char* const CHECKING_CYCLE_FEN = "4k4/9/R8/9/9/9/9/9/9/3K5 w - - 0 1";
const std::vector<std::string> FIRST_CHECK = {"a7a9"};
const std::vector<std::string> CYCLE = {"e9e8", "a9a8", "e8e9", "a8a9"};
// Fifteen checks by the chariot that never bring a position back a third time, from the
// same position: the general walks the top of its palace.
const std::vector<std::string> FIFTEEN_CHECKS = {
    "a7e7", "e9f9", "e7f7", "f9e9", "f7e7", "e9f9", "e7f7", "f9e9", "f7f9", "e9e8",
    "f9e9", "e8f8", "e9f9", "f8e8", "f9e9", "e8f8", "e9e8", "f8f7", "e8f8", "f7e7",
    "f8e8", "e7f7", "e8f8", "f7e7", "f8f7", "e7e8", "f7e7", "e8f8", "e7f7"};

} // namespace

TEST(Game, PlaysRecordsAndUndoesToTheStart) {
    Game game;
    EXPECT_EQ(game.fen(), START_FEN);
    const std::vector<std::string> moves = {"h2e2", "h9g7", "e2e6", "c6c5"};
    for (const std::string& m : moves) {
        ASSERT_TRUE(game.play(mv(m))) << m;
    }
    EXPECT_EQ(game.iccsMoves(), moves);
    EXPECT_TRUE(game.redToMove());
    EXPECT_EQ(game.fen(), "rnbakab1r/9/1c4nc1/p3C1p1p/2p6/9/P1P1P1P1P/1C7/9/RNBAKABNR w - - 0 1");
    const Ply& capture = game.plies()[2];
    EXPECT_EQ(capture.moved, RED_PHAO);
    EXPECT_EQ(capture.captured, GREEN_TOT);
    EXPECT_FALSE(capture.gaveCheck) << "nothing screens the cannon on e6 from the general";
    EXPECT_EQ(game.plies()[0].captured, EMPTY_GRID);
    while (game.undo()) {
    }
    EXPECT_EQ(game.fen(), START_FEN);
    EXPECT_TRUE(game.plies().empty());
    EXPECT_EQ(game.startFen(), START_FEN);
}

TEST(Game, RefusesMovesThatAreNotLegalForTheSideToMove) {
    struct Case {
        const char* fen;
        const char* move;
        bool legal;
        const char* why;
    };
    const Case cases[] = {
        {START_FEN, "h9g7", false, "black's horse while red is to move"},
        {START_FEN, "e5e4", false, "an empty cell"},
        {START_FEN, "a0a3", false, "the chariot through its own soldier"},
        {START_FEN, "b2b8", false, "a cannon moving past its screen without capturing"},
        {START_FEN, "b2b9", true, "the cannon takes the horse over the cannon on b7"},
        {"5k3/9/9/9/9/9/9/9/9/3RK4 b - - 0 1", "f9e9", false,
         "the general into the generals' file"},
        {"3k5/3R5/9/9/9/9/9/9/9/4K4 b - - 0 1", "d9d8", true, "the general takes the chariot"},
        {"3k5/9/9/9/9/9/9/9/9/4K4 w - - 0 1", "e0d0", false, "the generals would face each other"},
    };
    for (const Case& c : cases) {
        Game game = gameAt(c.fen);
        const std::string before = game.fen();
        EXPECT_EQ(game.play(mv(c.move)), c.legal) << c.why;
        EXPECT_EQ(game.plies().size(), c.legal ? 1u : 0u) << c.why;
        if (!c.legal) {
            EXPECT_EQ(game.fen(), before) << c.why;
        }
    }
}

TEST(Game, NoLegalMoveLosesForTheSideToMove) {
    Game mated = gameAt("R3k4/1R7/9/9/9/9/9/9/9/3K5 b - - 0 1");
    const Verdict verdict = mated.verdict();
    EXPECT_EQ(verdict.end, GameEnd::NoLegalMove);
    EXPECT_EQ(verdict.winner, COLOR_RED);

    Game open;
    EXPECT_EQ(open.verdict().end, GameEnd::None);
    EXPECT_EQ(open.verdict().winner, -1);
}

TEST(Game, TheFifteenthCheckInARowLosesForTheChecker) {
    Game game = gameAt(CHECKING_CYCLE_FEN);
    int checks = 0;
    for (const std::string& m : FIFTEEN_CHECKS) {
        EXPECT_EQ(game.verdict().end, GameEnd::None) << "after " << checks << " checks";
        ASSERT_TRUE(game.play(mv(m))) << m;
        if (game.plies().back().gaveCheck) {
            ++checks;
        }
    }
    EXPECT_EQ(checks, Game::CHECK_LIMIT);
    EXPECT_EQ(game.checksInRow(COLOR_RED), Game::CHECK_LIMIT);
    const Verdict verdict = game.verdict();
    EXPECT_EQ(verdict.end, GameEnd::CheckLimit);
    EXPECT_EQ(verdict.winner, COLOR_GREEN);

    // Taking the last check back takes the count back with it.
    ASSERT_TRUE(game.undo());
    EXPECT_EQ(game.checksInRow(COLOR_RED), Game::CHECK_LIMIT - 1);
    EXPECT_EQ(game.verdict().end, GameEnd::None);
}

// The same chariot checking back and forth brings the position back: the third time is a
// perpetual check, ruled long before the fifteenth check.
TEST(Game, ACheckingCycleIsRuledAPerpetualCheckFirst) {
    Game game = gameAt(CHECKING_CYCLE_FEN);
    ASSERT_TRUE(game.play(mv(FIRST_CHECK[0])));
    bool warned = false;
    for (int ply = 0; game.verdict().end == GameEnd::None; ++ply) {
        warned = warned || !game.warning().isNone();
        ASSERT_TRUE(game.play(mv(CYCLE[ply % CYCLE.size()])));
    }
    EXPECT_TRUE(warned);
    const Verdict verdict = game.verdict();
    EXPECT_EQ(verdict.end, GameEnd::Ruled);
    EXPECT_EQ(verdict.ruling, Ruling::loss(Ruling::Kind::PerpetualCheck, COLOR_RED));
    EXPECT_EQ(verdict.winner, COLOR_GREEN);
    EXPECT_LT(game.checksInRow(COLOR_RED), Game::CHECK_LIMIT);
    // Taken back, the game goes on again.
    ASSERT_TRUE(game.undo());
    EXPECT_EQ(game.verdict().end, GameEnd::None);
}

struct EndCase { // a game from fen, its moves, and how it stands then
    const char* name;
    const char* fen;
    std::vector<std::string> moves;
    GameEnd end;
    int winner;
};

TEST(Game, TheMoveRulesAndTheJudgeEndTheGameInTheirOrder) {
    const EndCase cases[] = {
        // The king takes the last chariot: nothing left to mate with.
        {"bare material", "4k4/4R4/9/9/9/9/9/9/9/3K5 b - - 0 1", {"e9e8"}, GameEnd::Ruled, -1},
        {"mate", "4k4/1R7/R8/9/9/9/9/9/9/3K5 w - - 0 1", {"a7a9"}, GameEnd::NoLegalMove, COLOR_RED},
        // The fifteenth check is judged after the rules: here no rule applies yet.
        {"going on", "4k4/9/R8/9/9/9/9/9/9/3K5 w - - 0 1", {"a7a9", "e9e8"}, GameEnd::None, -1},
    };
    for (const EndCase& c : cases) {
        Game game = gameAt(c.fen);
        for (const std::string& m : c.moves) {
            ASSERT_TRUE(game.play(mv(m))) << c.name << " " << m;
        }
        EXPECT_EQ(game.verdict().end, c.end) << c.name;
        EXPECT_EQ(game.verdict().winner, c.winner) << c.name;
    }
}

TEST(Game, ResignationAndAgreedDrawEndTheGameUntilTakenBack) {
    Game game;
    ASSERT_TRUE(game.play(mv("h2e2")));
    game.resign(COLOR_GREEN);
    EXPECT_EQ(game.verdict().end, GameEnd::Resigned);
    EXPECT_EQ(game.verdict().winner, COLOR_RED);
    ASSERT_TRUE(game.undo());
    EXPECT_EQ(game.verdict().end, GameEnd::None);
    game.agreeDraw();
    EXPECT_EQ(game.verdict().end, GameEnd::DrawAgreed);
    EXPECT_EQ(game.verdict().winner, -1);
    game.reset(game.start());
    EXPECT_EQ(game.verdict().end, GameEnd::None);
}

TEST(Game, AQuietMoveEndsTheRunOfChecks) {
    Game game = gameAt(CHECKING_CYCLE_FEN);
    for (const char* m : {"a7a9", "e9e8", "a9a8", "e8e9"}) {
        ASSERT_TRUE(game.play(mv(m))) << m;
    }
    EXPECT_EQ(game.checksInRow(COLOR_RED), 2);
    EXPECT_EQ(game.checksInRow(COLOR_GREEN), 0);
    ASSERT_TRUE(game.play(mv("a8a7")));
    EXPECT_FALSE(game.plies().back().gaveCheck);
    EXPECT_EQ(game.checksInRow(COLOR_RED), 0);
}

TEST(Game, PlaceMovesEitherSideWithoutTheRules) {
    Game game;
    // Set-up moves of content: two red moves in a row, the turn follows the mover.
    ASSERT_TRUE(game.place(mv("b0c2")));
    ASSERT_TRUE(game.place(mv("h0g2")));
    EXPECT_FALSE(game.redToMove());
    EXPECT_FALSE(game.place(mv("e5e4"))) << "an empty cell";
    EXPECT_EQ(game.plies().size(), 2u);
}
