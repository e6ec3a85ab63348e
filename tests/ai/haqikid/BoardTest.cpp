#include "TestPosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

using namespace haqikid;

TEST(HaqikidBoard, StartPositionIsBalanced) {
    freshGame();
    EXPECT_EQ(S.materialIndex, START_MATERIAL_INDEX);
    EXPECT_EQ(Evaluate(SIDE_FIRST), 0);
    EXPECT_EQ(Evaluate(SIDE_SECOND), 0);
    EXPECT_EQ(staticValue(), 3);
    EXPECT_EQ(kingFileTerm(), 0);
}

TEST(HaqikidBoard, MaterialTableExamples) {
    struct Case {
        int R, C, H, P, A, E, value;
    };
    for (const Case c : {Case{2, 2, 2, 5, 2, 2, 45}, Case{1, 0, 0, 0, 0, 0, 10},
                         Case{0, 1, 0, 0, 0, 0, -22}, Case{0, 0, 0, 0, 2, 2, 44}}) {
        const int index = c.E + 3 * c.A + 9 * c.H + 27 * c.C + 81 * c.R + 243 * c.P;
        EXPECT_EQ(materialTable[index], c.value) << index;
    }
    EXPECT_EQ(START_MATERIAL_INDEX & 0xFFFF, 2 + 6 + 18 + 54 + 162 + 1215);
}

TEST(HaqikidBoard, KingFileTerm) {
    struct Case {
        const char* fen;
        int term;
    };
    const Case cases[] = {
        {"5k3/9/9/9/9/9/9/9/4c4/4K4 w", -30},    // enemy cannon facing the king
        {"5k3/9/9/9/9/9/9/9/4c4/3K5 w", 0},      // the king has left home
        {"5k3/9/9/9/9/9/9/9/4A4/4K4 w", 10},     // advisor in front
        {"4k4/9/9/9/4n4/9/9/9/9/4K4 w", 20},     // enemy horse pinned between kings
        {"4k4/9/9/9/4N4/9/9/9/9/4K4 w", -20},    // own horse pinned
        {"3kc4/9/9/4r4/9/9/9/9/4A4/4K4 w", -20}, // chariot and cannon behind the advisor
        {"4k4/4a4/9/9/9/9/9/9/9/3K5 w", -10},    // side 32's advisor in front
        {"4k4/9/9/9/9/9/4C4/9/9/3K5 w", 30},     // cannon facing side 32's king
        {"3k5/9/9/9/9/9/4C4/9/9/3K5 w", 0},      // that king has left home
    };
    for (const Case& c : cases) {
        freshGame();
        ASSERT_TRUE(setupFen(c.fen)) << c.fen;
        EXPECT_EQ(kingFileTerm(), c.term) << c.fen;
    }
}

namespace {

// Destinations (row, column) of the side to move's piece on (row, col).
std::set<std::pair<int, int>> destinations(int row, int col) {
    Move* mid = &S.moveStack[NODE_SLOTS / 2];
    Move* first = mid;
    Move* end = mid;
    EXPECT_TRUE(generateMoves(S.Side, mid, first, end, false));
    std::set<std::pair<int, int>> out;
    for (Move* m = first; m < end; ++m) {
        if (moveFrom(*m) == squareAt(row, col)) {
            out.insert({rowOf(moveTo(*m)), colOf(moveTo(*m))});
        }
    }
    return out;
}

} // namespace

TEST(HaqikidBoard, HorseLegsAndElephantRiver) {
    using Set = std::set<std::pair<int, int>>;
    struct Case {
        const char* fen;
        int row, col;
        Set expected;
    };
    const Case cases[] = {
        // A free horse in the middle has eight jumps.
        {"4k4/9/9/9/9/4N4/9/9/9/3K5 w", 4, 4,
         Set{{2, 3}, {2, 5}, {3, 2}, {3, 6}, {5, 2}, {5, 6}, {6, 3}, {6, 5}}},
        // Its forward leg occupied: the two forward jumps are gone.
        {"4k4/9/9/9/4P4/4N4/9/9/9/3K5 w", 4, 4,
         Set{{2, 3}, {2, 5}, {3, 2}, {3, 6}, {5, 2}, {5, 6}}},
        // An elephant on the river bank only goes back.
        {"4k4/9/9/9/9/2B6/9/9/9/3K5 w", 4, 2, Set{{2, 0}, {2, 4}}},
        // Its eye towards (2, 4) blocked.
        {"4k4/9/9/9/9/2B6/3P5/9/9/3K5 w", 4, 2, Set{{2, 0}}},
        // The same for side 32 on its bank.
        {"4k4/9/9/9/6b2/9/9/9/9/3K5 b", 5, 6, Set{{7, 4}, {7, 8}}},
        // Pawns: forward only before the river, sideways after it, never back.
        {"4k4/9/9/9/9/9/4P4/9/9/3K5 w", 3, 4, Set{{4, 4}}},
        {"4k4/9/9/4P4/9/9/9/9/9/3K5 w", 6, 4, Set{{7, 4}, {6, 3}, {6, 5}}},
        // A cannon captures over exactly one screen.
        {"4k4/9/9/9/4p4/4p4/9/9/9/3KC4 w", 0, 4,
         Set{{1, 4}, {2, 4}, {3, 4}, {5, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}}},
    };
    for (const Case& c : cases) {
        freshGame();
        ASSERT_TRUE(setupFen(c.fen)) << c.fen;
        EXPECT_EQ(destinations(c.row, c.col), c.expected) << c.fen;
    }
}

TEST(HaqikidBoard, CapturingTheKingEndsTheNodeWithTenThousand) {
    freshGame();
    // Side 32 to move in check from the chariot; let side 16 move instead.
    ASSERT_TRUE(setupFen("4k4/9/9/9/9/9/9/9/4R4/3K5 b"));
    Move* mid = &S.moveStack[NODE_SLOTS / 2];
    Move* first = mid;
    Move* end = mid;
    EXPECT_FALSE(generateMoves(SIDE_FIRST, mid, first, end, false));
    S.level = 1; // below the root
    S.stm = SIDE_SECOND;
    S.moveSP = NODE_SLOTS;
    EXPECT_EQ(Search(-10000, 10000, makeMove(60, 60), 0, 3), 10000);
    EXPECT_EQ(S.level, 1);
    EXPECT_EQ(S.moveSP, NODE_SLOTS);
}

TEST(HaqikidBoard, GameMovesKeepStateIncremental) {
    freshGame();
    for (const char* text : {"b0c2", "h9g7", "h2e2", "b7e7", "e2e6"}) { // the last one captures
        HaQiKiD_OnOpponentMove(text);
    }
    auto kinds = [] {
        std::vector<int> out;
        for (int s = 0; s < SQUARES; ++s) {
            out.push_back(S.at(s) == 0       ? -1
                          : S.at(s) == GUARD ? 99
                                             : kindOf(S.at(s)) + (S.at(s) & 48));
        }
        return out;
    };
    const auto board = kinds();
    const int dif = S.difEval;
    const auto material = S.materialIndex;
    const int side = S.Side;
    // Rebuilding the same position from scratch gives the same sums.
    Cells cells{};
    for (auto& row : cells) {
        row.fill(-1);
    }
    for (int p = 16; p < 48; ++p) {
        if (S.pos[p] != CAPTURED) {
            cells[rowOf(S.pos[p])][colOf(S.pos[p])] = kindOf(p) + (p < 32 ? 0 : 7);
        }
    }
    ASSERT_TRUE(setupPosition(cells, side == SIDE_FIRST));
    EXPECT_EQ(kinds(), board);
    EXPECT_EQ(S.difEval, dif);
    EXPECT_EQ(S.materialIndex, material);
    EXPECT_EQ(S.revMovCnt, 0);
}

// The bridge reads FEN and ICCS with the game's readers: what they refuse, it refuses.
TEST(HaqikidBoard, ReadsFenAndIccsAsTheGameDoes) {
    freshGame();
    EXPECT_TRUE(setupFromFen("4k4/9/9/9/9/9/9/9/R8/3K5 b - - 0 1"));
    EXPECT_NE(S.Side, SIDE_FIRST) << "black to move";
    EXPECT_TRUE(setupFromFen("4k4/9/9/9/9/9/9/9/R8/3K5 w"));
    EXPECT_EQ(S.Side, SIDE_FIRST);
    EXPECT_FALSE(setupFromFen("4k4/9/9/9/9/9/9/9/R8/3K5 r")) << "the old r for red is not FEN";
    EXPECT_FALSE(setupFromFen("4k4/9/9/9/9/9/9/9/RRR6/3K5 w")) << "three chariots";
    EXPECT_EQ(textOf(moveOfText("h2e2")), "h2e2");
    EXPECT_EQ(moveOfText("h2e"), 0u);
    EXPECT_EQ(moveOfText("j2e2"), 0u);
}
