#include "game/Fen.h"
#include "game/Iccs.h"
#include "game/PieceType.h"
#include "game/PositionEditor.h"
#include "game/PositionPolicy.h"
#include "game/SetupGame.h"

#include <gtest/gtest.h>

namespace {

FenPosition fen(const char* text) {
    FenPosition position;
    std::string error;
    EXPECT_TRUE(parseFen(text, position, error)) << text << ": " << error;
    return position;
}

} // namespace

TEST(ReachablePlacement, RefusesWhatNoGameReachesAndNamesIt) {
    struct Case {
        const char* fen;
        const char* fault; // "" when a game may start from it
    };
    const Case cases[] = {
        {START_FEN, ""},
        // Soldiers on their start cells, one step ahead, or anywhere across the river.
        {"3k5/9/9/9/9/4P4/2P6/9/9/4K4 w", ""},
        {"3k5/9/1P1P5/9/9/9/9/9/9/4K4 w", ""},
        {"3k5/9/9/9/9/9/9/9/4P4/4K4 w", "red soldier behind its river bank on e1"},
        {"3k5/9/9/9/9/9/1P7/9/9/4K4 w", "red soldier behind its river bank on b3"},
        {"3k5/4p4/9/9/9/9/9/9/9/4K4 b", "black soldier behind its river bank on e8"},
        {"3k5/9/9/9/9/4P4/4P4/9/9/4K4 w", "two red soldiers on file e on their own side"},
        // What checkPlayable refuses is refused here too.
        {"3k5/9/9/9/9/9/9/9/9/5K2A w", "red advisor off its points on i0"},
        {"3k5/9/9/9/9/9/9/9/9/3K5 w", "the generals face each other on file d"},
        {"3k5/9/9/9/9/9/9/9/9/3R1K3 w", "black is in check but not to move"},
    };
    for (const Case& c : cases) {
        std::string fault;
        EXPECT_EQ(checkReachable(fen(c.fen), fault), std::string(c.fault).empty()) << c.fen;
        EXPECT_EQ(fault, c.fault) << c.fen;
    }
    // The FEN reader refuses more pieces of a kind than a side starts with; a position
    // made otherwise is refused here.
    FenPosition crowded = fen("3k5/9/9/9/9/9/9/9/9/RR2K4 w");
    crowded.cells[4][8] = RED_XE;
    std::string fault;
    EXPECT_FALSE(checkReachable(crowded, fault));
    EXPECT_EQ(fault, "too many red chariots");
}

TEST(PositionEditor, TrayCountsFollowTheBoard) {
    PositionEditor editor;
    EXPECT_EQ(editor.fen(), "3k5/9/9/9/9/9/9/9/9/4K4 w - - 0 1");
    EXPECT_EQ(editor.left(RED_TUONG), 0);
    EXPECT_EQ(editor.left(RED_XE), 2);
    EXPECT_EQ(editor.left(GREEN_TOT), 5);
    EXPECT_TRUE(editor.place(RED_XE, Cell{0, 0}));
    EXPECT_TRUE(editor.place(RED_XE, Cell{8, 0}));
    EXPECT_EQ(editor.left(RED_XE), 0);
    EXPECT_FALSE(editor.place(RED_XE, Cell{4, 4})) << "the tray has none left";
    EXPECT_EQ(editor.at(Cell{4, 4}), EMPTY_GRID);
    // A piece put on an occupied cell sends the one there back to its tray.
    EXPECT_TRUE(editor.place(GREEN_MA, Cell{0, 0}));
    EXPECT_EQ(editor.at(Cell{0, 0}), GREEN_MA);
    EXPECT_EQ(editor.left(RED_XE), 1);
    EXPECT_TRUE(editor.move(Cell{0, 0}, Cell{8, 0}));
    EXPECT_EQ(editor.at(Cell{8, 0}), GREEN_MA);
    EXPECT_EQ(editor.left(RED_XE), 2);
    EXPECT_FALSE(editor.move(Cell{0, 0}, Cell{1, 0})) << "nothing on a0 any more";
    EXPECT_FALSE(editor.move(Cell{8, 0}, Cell{8, 0}));
    EXPECT_FALSE(editor.place(RED_XE, Cell{9, 0})) << "off the board";
    EXPECT_TRUE(editor.remove(Cell{8, 0}));
    EXPECT_FALSE(editor.remove(Cell{8, 0}));
    EXPECT_EQ(editor.left(GREEN_MA), 2);
}

TEST(PositionEditor, ClearStartFlipAndSide) {
    PositionEditor editor;
    editor.startPosition();
    EXPECT_EQ(editor.fen(), START_FEN);
    std::string reason;
    EXPECT_TRUE(editor.check(reason)) << reason;
    ASSERT_TRUE(editor.place(RED_XE, Cell{4, 4}) || editor.move(Cell{0, 0}, Cell{4, 4}));
    editor.setRedToMove(false);
    editor.flip();
    // The chariot from e4 stands on e5 as black's, and red, now the side that was black, moves.
    // (It came from a0, so i9 is empty, and red's i0 chariot is black's a9 one.)
    EXPECT_EQ(editor.at(Cell{4, 5}), GREEN_XE);
    EXPECT_EQ(editor.at(Cell{8, 9}), EMPTY_GRID);
    EXPECT_EQ(editor.at(Cell{0, 9}), GREEN_XE);
    EXPECT_EQ(editor.at(Cell{4, 0}), RED_TUONG);
    EXPECT_TRUE(editor.redToMove());
    editor.flip();
    EXPECT_EQ(editor.at(Cell{4, 4}), RED_XE);
    EXPECT_FALSE(editor.redToMove());
    editor.clear();
    EXPECT_EQ(editor.fen(), "3k5/9/9/9/9/9/9/9/9/4K4 b - - 0 1");
}

TEST(PositionEditor, LoadsAnyFenAndChecksItSeparately) {
    PositionEditor editor;
    std::string error;
    EXPECT_FALSE(editor.load("not a fen", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(editor.fen(), "3k5/9/9/9/9/9/9/9/9/4K4 w - - 0 1") << "unchanged";
    ASSERT_TRUE(editor.load("3k5/9/9/9/9/9/9/9/P8/R3K4 w - - 0 1", error)) << error;
    EXPECT_EQ(editor.left(RED_XE), 1);
    EXPECT_EQ(editor.left(RED_TOT), 4);
    std::string reason;
    EXPECT_FALSE(editor.check(reason));
    EXPECT_EQ(reason, "red soldier behind its river bank on a1");
    // Mate: the side to move has no legal move, so there is no game to play.
    ASSERT_TRUE(editor.load("3k5/3R5/3R5/9/9/9/9/9/9/4K4 b", error)) << error;
    EXPECT_FALSE(editor.check(reason));
    EXPECT_EQ(reason, "black to move has no legal move");
}

TEST(SetupGame, StoredFormRoundTripsAndRefusesDamage) {
    SetupGame game;
    game.players = SetupPlayers::HumanBlack;
    game.start = fen("3k5/9/9/9/9/9/9/9/9/R3K4 b - - 0 1");
    game.moves = {*parseIccsMove("d9d8"), *parseIccsMove("a0a8")};
    const std::string text = toText(game);
    EXPECT_EQ(text, "black|3k5/9/9/9/9/9/9/9/9/R3K4 b - - 0 1|d9d8 a0a8");
    std::string error;
    const auto back = parseSetupGame(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->players, SetupPlayers::HumanBlack);
    EXPECT_EQ(back->start.cells, game.start.cells);
    EXPECT_FALSE(back->start.redToMove);
    EXPECT_EQ(back->moves, game.moves);
    ASSERT_TRUE(parseSetupGame("two|" + std::string(START_FEN) + "|", error)) << error;

    const char* const damaged[] = {
        "",
        "red",
        "blue|3k5/9/9/9/9/9/9/9/9/R3K4 w - - 0 1|",
        "red|3k5/9/9|",
        "red|3k5/9/9/9/9/9/9/9/9/3K5 w - - 0 1|", // facing generals
        "red|3k5/9/9/9/9/9/9/9/9/R3K4 w - - 0 1|a0a1 ",
        "red|3k5/9/9/9/9/9/9/9/9/R3K4 w - - 0 1|a0a1  a1a2",
        "red|3k5/9/9/9/9/9/9/9/9/R3K4 w - - 0 1|z0a1",
    };
    for (const char* text : damaged) {
        EXPECT_FALSE(parseSetupGame(text, error)) << text;
    }
}
