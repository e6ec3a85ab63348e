#include "TestSupport.h"

#include "ai/xqwlight/Geometry.h"

#include <algorithm>
#include <cstring>

using namespace xqwlight;
using xqtest::Board;
using xqtest::iccsList;

TEST(XqwlightZobrist, WordsComeFromTheZeroKeyRc4Stream) {
    // RC4 with an all-zero key starts its keystream with de 18 89 41 a3 37 5d 3a.
    RC4Struct rc4;
    rc4.InitZero();
    EXPECT_EQ(rc4.NextLong(), 0x418918DEu);
    EXPECT_EQ(rc4.NextLong(), 0x3A5D37A3u);

    Board a;
    Board b;
    EXPECT_EQ(a.tables->ZobristSide.key, 0x418918DEu);
    EXPECT_EQ(a.tables->ZobristSide.lock0, 0x3A5D37A3u);
    EXPECT_EQ(std::memcmp(a.tables.get(), b.tables.get(), sizeof(ZobristTables)), 0);
}

TEST(XqwlightPosition, StartupValues) {
    Board board;
    const PositionStruct& pos = board.pos;
    EXPECT_EQ(pos.sdPlayer, 0);
    EXPECT_EQ(pos.nMoveNum, 1);
    EXPECT_EQ(pos.nPly, 0);
    EXPECT_EQ(pos.valueRed, 888);
    EXPECT_EQ(pos.valueRed, pos.valueBlack);
    EXPECT_EQ(pos.StaticValue(), TEMPO_BONUS);
    EXPECT_FALSE(pos.InCheck());
    EXPECT_EQ(pos.moveLog[0].keyBefore, pos.zobrist.key);
    EXPECT_EQ(pos.squares[SquareOf(9, 4)], RED_TAG + KIND_KING);
    EXPECT_EQ(pos.squares[SquareOf(0, 4)], BLACK_TAG + KIND_KING);

    Board other;
    EXPECT_EQ(other.pos.zobrist.key, pos.zobrist.key);
    EXPECT_EQ(other.pos.zobrist.lock1, pos.zobrist.lock1);
}

TEST(XqwlightPosition, MakeAndUnmakeRestoreEverything) {
    Board board;
    const PositionStruct before = board.pos;
    board.play("h2e2 h9g7 e2e6 c6c5");
    EXPECT_EQ(board.pos.nMoveNum, 5);
    for (int i = 0; i < 4; ++i) {
        board.pos.UnmakeMove();
    }
    EXPECT_EQ(std::memcmp(board.pos.squares, before.squares, sizeof(before.squares)), 0);
    EXPECT_EQ(board.pos.zobrist.key, before.zobrist.key);
    EXPECT_EQ(board.pos.valueRed, before.valueRed);
    EXPECT_EQ(board.pos.valueBlack, before.valueBlack);
    EXPECT_EQ(board.pos.sdPlayer, 0);
}

TEST(XqwlightPosition, BlackToMoveFromFen) {
    Board board("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1");
    Board start;
    EXPECT_EQ(board.pos.sdPlayer, 1);
    EXPECT_EQ(board.pos.zobrist.key, start.pos.zobrist.key ^ start.tables->ZobristSide.key);
    EXPECT_EQ(board.pos.moveLog[0].keyBefore, board.pos.zobrist.key);
    board.play("h7e7");
    EXPECT_EQ(board.pos.sdPlayer, 0);

    // The check flag follows the side to move: black in check from a red chariot.
    Board checked("4k4/9/9/9/9/9/9/9/4R4/3K5 b");
    EXPECT_TRUE(checked.pos.InCheck());
    EXPECT_EQ(checked.pos.Checked(), 1);
}

TEST(XqwlightPosition, FacingKingsAndUncoveredFile) {
    // Kings face each other along an empty file: the side to move is in check.
    Board facing("3k5/9/9/9/9/9/9/9/9/3K5 w");
    EXPECT_EQ(facing.pos.Checked(), 1);
    EXPECT_TRUE(facing.pos.InCheck());

    // The red chariot between the kings may not leave the file.
    Board screen("4k4/9/9/9/9/9/9/9/4R4/4K4 w");
    const int sideways = MoveFromIccs("e1a1");
    const int along = MoveFromIccs("e1e5");
    ASSERT_TRUE(screen.pos.LegalMove(sideways));
    const PositionStruct before = screen.pos;
    EXPECT_EQ(screen.pos.MakeMove(sideways), 0);
    EXPECT_EQ(screen.pos.nMoveNum, 1);
    EXPECT_EQ(screen.pos.zobrist.key, before.zobrist.key);
    EXPECT_EQ(std::memcmp(screen.pos.squares, before.squares, sizeof(before.squares)), 0);
    EXPECT_EQ(screen.pos.MakeMove(along), 1);
}

struct GenerationCase {
    const char* name;
    const char* fen;
    const char* from; // ICCS square, e.g. "a0"
    int capturesOnly;
    std::vector<std::string> expected; // in generation order
};

// Test names carry the case name; printing it keeps raw bytes out of the test list.
void PrintTo(const GenerationCase& c, std::ostream* out) {
    *out << c.name;
}

class XqwlightGeneration : public ::testing::TestWithParam<GenerationCase> {};

TEST_P(XqwlightGeneration, MovesFromSquare) {
    const GenerationCase& c = GetParam();
    Board board(c.fen);
    const int square = Src(MoveFromIccs(std::string(c.from) + c.from));
    int moves[MOVE_LIST_CAPACITY];
    const int n = board.pos.GenerateMovesFrom(square, moves, c.capturesOnly);
    EXPECT_EQ(iccsList(moves, n), c.expected);
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(board.pos.LegalMove(moves[i])) << IccsFromMove(moves[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XqwlightGeneration,
    ::testing::Values(
        // Cannon a0 over its own pawn a3: captures the first piece beyond (a5), not a7.
        GenerationCase{
            "CannonFirstBeyondScreen", "4k4/9/p8/9/p8/9/P8/9/9/C3K4 w", "a0", 1, {"a0a5"}},
        GenerationCase{"CannonAllMoves",
                       "4k4/9/p8/9/p8/9/P8/9/9/C3K4 w",
                       "a0",
                       0,
                       {"a0a1", "a0a2", "a0a5", "a0b0", "a0c0", "a0d0"}},
        // The piece behind the screen is red's own: no capture at all.
        GenerationCase{"CannonOwnPieceBehindScreen", "4k4/9/9/9/P8/9/p8/9/9/C3K4 w", "a0", 1, {}},
        GenerationCase{"PawnHomeHalfOnlyForward", "4k4/9/9/9/9/9/4P4/9/9/3K5 w", "e3", 0, {"e3e4"}},
        GenerationCase{"PawnAcrossRiverForwardLeftRight",
                       "4k4/9/9/9/4P4/9/9/9/9/3K5 w",
                       "e5",
                       0,
                       {"e5e6", "e5d5", "e5f5"}},
        // On the last rank there is no forward square: sideways only.
        GenerationCase{"PawnOnBlackBackRank", "P2k5/9/9/9/9/9/9/9/9/4K4 w", "a9", 0, {"a9b9"}},
        GenerationCase{
            "BlackPawnMovesDown", "4k4/9/9/9/9/4p4/9/9/9/3K5 b", "e4", 0, {"e4e3", "e4d4", "e4f4"}},
        // Elephant c0: eye d1 taken, so only a2.
        GenerationCase{"ElephantBlockedEye", "4k4/9/9/9/9/9/9/9/3P5/2B1K4 w", "c0", 0, {"c0a2"}},
        // Elephant c4 on the river bank: both forward eyes are across the river.
        GenerationCase{
            "ElephantStopsAtRiver", "4k4/9/9/9/9/2B6/9/9/9/4K4 w", "c4", 0, {"c4a2", "c4e2"}},
        GenerationCase{"HorseLegBlocked", "4k4/9/9/9/9/9/9/9/1P7/1N2K4 w", "b0", 0, {"b0d1"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RepetitionCase {
    const char* name;
    const char* fen;
    const char* moves;
    bool everyMoveChecks; // mark every record as a check (both sides check throughout)
    int expected;
};

void PrintTo(const RepetitionCase& c, std::ostream* out) {
    *out << c.name;
}

class XqwlightRepetition : public ::testing::TestWithParam<RepetitionCase> {};

TEST_P(XqwlightRepetition, Status) {
    const RepetitionCase& c = GetParam();
    Board board(c.fen);
    board.play(c.moves);
    if (c.everyMoveChecks) {
        for (int i = 1; i < board.pos.nMoveNum; ++i) {
            board.pos.moveLog[i].givesCheck = 1;
        }
    }
    EXPECT_EQ(board.pos.RepStatus(1), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XqwlightRepetition,
    ::testing::Values(
        RepetitionCase{"NoRepetition", "r3k4/9/9/9/9/9/9/9/9/R2K5 w", "a0a1 a9a8", false, 0},
        RepetitionCase{"Quiet", "r3k4/9/9/9/9/9/9/9/9/R2K5 w", "a0a1 a9a8 a1a0 a8a9", false, 1},
        RepetitionCase{"BothChecking", "r3k4/9/9/9/9/9/9/9/9/R2K5 w", "a0a1 a9a8 a1a0 a8a9", true,
                       7},
        // Red checks with every move, black never: red (to move) sees its own perpetual.
        RepetitionCase{"OwnPerpetualCheck", "R8/4k4/9/9/9/9/9/9/9/3K5 w", "a9a8 e8e9 a8a9 e9e8",
                       false, 3},
        // The same game one ply on: black to move sees the opponent's perpetual.
        RepetitionCase{"OpponentPerpetualCheck", "R8/4k4/9/9/9/9/9/9/9/3K5 w",
                       "a9a8 e8e9 a8a9 e9e8 a9a8", false, 5},
        // The repetition lies before a capture: the walk stops there.
        RepetitionCase{"StopsAtCapture", "r3k4/9/9/9/9/9/9/p8/9/R2K5 w",
                       "a0a1 a9a8 a1a0 a8a9 a0a2 a9a8 a2a1 a8a9", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XqwlightPosition, RepetitionValues) {
    Board board;
    board.pos.nPly = 3;
    EXPECT_EQ(board.pos.RepetitionValue(1), DRAW_SCORE);
    EXPECT_EQ(board.pos.RepetitionValue(3), 3 - BANNED_SCORE);
    EXPECT_EQ(board.pos.RepetitionValue(5), BANNED_SCORE - 3);
    EXPECT_EQ(board.pos.RepetitionValue(7), DRAW_SCORE);
    board.pos.nPly = 4;
    EXPECT_EQ(board.pos.RepetitionValue(1), -DRAW_SCORE);
}

TEST(XqwlightPosition, MirrorOfStartIsTheStart) {
    Board board;
    Board mirror;
    EXPECT_EQ(board.pos.Mirror(mirror.pos), 0);
    EXPECT_EQ(std::memcmp(board.pos.squares, mirror.pos.squares, sizeof(board.pos.squares)), 0);
    EXPECT_EQ(mirror.pos.valueRed, board.pos.valueRed);
    EXPECT_EQ(mirror.pos.valueBlack, board.pos.valueBlack);
    EXPECT_EQ(mirror.pos.zobrist.key, board.pos.zobrist.key);
    EXPECT_EQ(mirror.pos.zobrist.lock0, board.pos.zobrist.lock0);
    EXPECT_EQ(mirror.pos.zobrist.lock1, board.pos.zobrist.lock1);
    EXPECT_EQ(mirror.pos.nMoveNum, 1);

    // After h2e2 the mirror is the position after b2e2, black to move.
    board.play("h2e2");
    board.pos.Mirror(mirror.pos);
    Board other;
    other.play("b2e2");
    EXPECT_EQ(mirror.pos.sdPlayer, 1);
    EXPECT_EQ(mirror.pos.zobrist.lock1, other.pos.zobrist.lock1);
}

TEST(XqwlightPosition, IsMateAndLegalMove) {
    EXPECT_EQ(Board("5k3/9/4r4/9/9/R8/9/9/6n2/3AKA3 w").pos.IsMate(), 1);
    EXPECT_EQ(Board().pos.IsMate(), 0);

    Board start;
    EXPECT_TRUE(start.pos.LegalMove(MoveFromIccs("h2e2")));
    EXPECT_TRUE(start.pos.LegalMove(MoveFromIccs("h2h9"))); // cannon capture over a screen
    EXPECT_FALSE(start.pos.LegalMove(MoveFromIccs("h2h8")));
    EXPECT_FALSE(start.pos.LegalMove(MoveFromIccs("b0b2"))); // not a horse jump
    EXPECT_FALSE(start.pos.LegalMove(MoveFromIccs("a9a8"))); // black piece, red to move
    // A chariot may not run into the margin, whatever the move value says.
    EXPECT_FALSE(start.pos.LegalMove(Move(SquareOf(9, 0), SquareOf(9, 0) - 1)));
    EXPECT_FALSE(start.pos.LegalMove(MoveFromIccs("a0a1") + 0x10000));
}

// The bridge reads FEN and ICCS with the game's readers: what they refuse, it refuses.
TEST(XqwlightPosition, ReadsFenAndIccsAsTheGameDoes) {
    struct Case {
        const char* fen;
        bool accepted;
    };
    const Case cases[] = {
        {"4k4/9/9/9/9/9/9/9/4R4/3K5 w", true},    {"4k4/9/9/9/9/9/9/9/4R4/3K5 b - - 0 1", true},
        {"4k4/9/9/9/9/9/9/9/4R4/3K5 r", false},   // the old "r" for red is not FEN
        {"4k4/9/9/9/9/9/9/9/4R4/3K5/9 w", false}, // eleven ranks
        {"4k4/9/9/9/9/9/9/9/RRR6/3K5 w", false},  // three chariots
    };
    for (const Case& c : cases) {
        Board board;
        EXPECT_EQ(SetupFen(board.pos, c.fen), c.accepted) << c.fen;
    }
    EXPECT_EQ(IccsFromMove(MoveFromIccs("h2e2")), "h2e2");
    EXPECT_EQ(IccsFromMove(MoveFromIccs("A0I9")), "a0i9");
    EXPECT_EQ(MoveFromIccs("j2e2"), 0);
    EXPECT_EQ(MoveFromIccs("h2e"), 0);
}
