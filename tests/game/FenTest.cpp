/*
 * Checks the text forms of a position and of a move: FEN strings are parsed into a FenPosition and
 * written back, and ICCS moves become column and row numbers and text again. parseFen returns
 * whether it accepted the string and takes a position and an error string to fill, so each parse
 * gets a fresh pair. The refusal cases look for a fragment of the error text, which makes that
 * wording part of what parseFen has to keep.
 */
#include "game/Fen.h"
#include "game/Iccs.h"
#include "game/PieceType.h"

#include <gtest/gtest.h>

TEST(Fen, StartPosition) {
    FenPosition position;
    std::string error;
    ASSERT_TRUE(parseFen(START_FEN, position, error)) << error;
    EXPECT_TRUE(position.redToMove);
    // Cells are indexed row first, then column, with row 0 on red's home rank, while the FEN text
    // starts from row 9. The cannon on b2 is therefore cells[2][1].
    EXPECT_EQ(position.cells[0][0], RED_XE);
    EXPECT_EQ(position.cells[0][4], RED_TUONG);
    EXPECT_EQ(position.cells[2][1], RED_PHAO);
    EXPECT_EQ(position.cells[3][0], RED_TOT);
    EXPECT_EQ(position.cells[9][4], GREEN_TUONG);
    EXPECT_EQ(position.cells[7][7], GREEN_PHAO);
    EXPECT_EQ(position.cells[4][4], EMPTY_GRID);
}

TEST(Fen, RoundTrip) {
    const char* const fens[] = {
        START_FEN,
        "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w - - 0 1",
        "r1bakab1r/9/1cn4c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R b - - 0 1",
        "3k5/4a4/4b4/9/2C6/9/9/9/4A4/3AK4 w - - 0 1",
    };
    for (const char* fen : fens) {
        FenPosition position;
        std::string error;
        ASSERT_TRUE(parseFen(fen, position, error)) << fen << ": " << error;
        // The whole text has to match, so empty cells must be merged into one digit again and the
        // tail must come back as "- - 0 1".
        EXPECT_EQ(toFen(position), fen);
    }
}

TEST(Fen, AliasesAndSides) {
    struct Case {
        const char* fen;
        bool redToMove;
    };
    // The first case spells elephant and horse E and H, the others B and N, and both must give the
    // same pieces. The tail may stop early or be spaced out, and with no side given red is to
    // move.
    const Case cases[] = {
        {"4k4/9/9/9/9/9/9/4E4/9/3HK4 w", true},
        {"4k4/9/9/9/9/9/9/4B4/9/3NK4 b - - 0 1", false},
        {"4k4/9/9/9/9/9/9/4B4/9/3NK4 b -", false},
        {"4k4/9/9/9/9/9/9/4B4/9/3NK4 w - - 12", true},
        {"  4k4/9/9/9/9/9/9/4B4/9/3NK4   b   -  -  0  1  ", false},
        {"4k4/9/9/9/9/9/9/4B4/9/3NK4", true},
    };
    for (const Case& c : cases) {
        FenPosition position;
        std::string error;
        ASSERT_TRUE(parseFen(c.fen, position, error)) << c.fen << ": " << error;
        EXPECT_EQ(position.redToMove, c.redToMove) << c.fen;
        EXPECT_EQ(position.cells[2][4], RED_BO) << c.fen;
        EXPECT_EQ(position.cells[0][3], RED_MA) << c.fen;
    }
}

TEST(Fen, Refusals) {
    struct Case {
        const char* fen;
        const char* fault;
    };
    // The messages count ranks from 1, one more than the row in cells: a short last group is "rank
    // 1", a short second group "rank 9". The groups 216 and 45 each add up to nine files, so a
    // check of the width alone would let them through.
    const Case cases[] = {
        {"", "empty"},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABN w", "rank 1 has 8"},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C2/9/RNBAKABNR w", "more than 9"},
        {"rnbakabnr/8/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", "rank 9 has 8"},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/RNBAKABNR w", "expected 10 ranks"},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR/9 w", "more than 10"},
        {"rnbakabnr/9/1c5x1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
         "unknown piece letter 'x'"},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/R8/RNBAKABNR w", "too many red chariots"},
        {"4k4/9/9/9/9/ppppp4/p8/9/9/4K4 w", "too many black soldiers"},
        {"4k4/9/9/9/9/9/9/9/9/4K3K w", "too many red generals"},
        {"9/9/9/9/9/9/9/9/9/4K4 w", "no black general"},
        {"4k4/9/9/9/9/9/9/9/9/9 w", "no red general"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 x", "unknown side to move 'x'"},
        // Not FEN, though a looser reader took it: adjacent digits, the `r` side letter,
        // text after the side that is not FEN's four fields.
        {"4k4/9/9/9/9/9/216/9/9/4K4 w", "rank 4 has two digits in a row"},
        {"4k4/9/9/9/9/9/9/9/9/45 w", "two digits in a row"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 r", "unknown side to move 'r'"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w 0 1", "castling field '0' must be -"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w KQ - 0 1", "castling field 'KQ'"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w - e3 0 1", "en passant field 'e3'"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w - - x 1", "halfmove clock 'x'"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w - - 0 0", "move number '0'"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w - - 0 1 extra", "unexpected 'extra'"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w - - -1 1", "halfmove clock '-1'"},
    };
    for (const Case& c : cases) {
        FenPosition position;
        std::string error;
        EXPECT_FALSE(parseFen(c.fen, position, error)) << c.fen;
        // Being refused is not enough: the message has to name this fault.
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.fen << " -> " << error;
    }
}

TEST(Iccs, ParseAndWrite) {
    const auto move = parseIccs("h2e2");
    ASSERT_TRUE(move);
    // Letters a to i are columns 0 to 8 and the digit is the row itself, so h2 is column 7, row 2.
    EXPECT_EQ(move->fromCol, 7);
    EXPECT_EQ(move->fromRow, 2);
    EXPECT_EQ(move->toCol, 4);
    EXPECT_EQ(move->toRow, 2);
    EXPECT_EQ(toIccs(*move), "h2e2");
    EXPECT_EQ(toIccs(IccsMove{0, 0, 8, 9}), "a0i9");
    ASSERT_TRUE(parseIccs("H2E2"));
    // The j would be column 9, one past i. The others have a wrong length, a letter in the row's
    // place or a digit in the column's place.
    for (const char* bad : {"", "h2e", "h2e22", "j2e2", "h2eX", "22e2"}) {
        EXPECT_FALSE(parseIccs(bad)) << bad;
    }
}
