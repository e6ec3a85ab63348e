#include "TestPosition.h"

#include <gtest/gtest.h>

using namespace haqikid;

namespace {

// Legal moves of the side to move, by the generator and StupidInCheck.
std::vector<Move> legalMoves(Move* slots) {
    Move* mid = slots + NODE_SLOTS / 2;
    Move* first = mid;
    Move* end = mid;
    std::vector<Move> out;
    if (!generateMoves(S.Side, mid, first, end, false)) {
        return out;
    }
    for (Move* m = first; m < end; ++m) {
        if (keepsKingSafe(S.Side, *m)) {
            out.push_back(*m & 0xFFFF);
        }
    }
    return out;
}

// Plays a move on the board alone (no stacks), for the mate checker.
struct Played {
    Move m;
    int a, b;
    explicit Played(Move move) : m(move), a(S.at(moveFrom(move))), b(S.at(moveTo(move))) {
        S.at(moveFrom(m)) = 0;
        S.at(moveTo(m)) = static_cast<std::uint8_t>(a);
        S.pos[a] = static_cast<std::uint8_t>(moveTo(m));
        if (b != 0) {
            S.pos[b] = CAPTURED;
        }
        S.Side ^= 48;
    }
    ~Played() {
        S.Side ^= 48;
        S.pos[a] = static_cast<std::uint8_t>(moveFrom(m));
        S.at(moveFrom(m)) = static_cast<std::uint8_t>(a);
        S.at(moveTo(m)) = static_cast<std::uint8_t>(b);
        if (b != 0) {
            S.pos[b] = static_cast<std::uint8_t>(moveTo(m));
        }
    }
};

// True when the side to move mates within n of its own moves (a side without a legal
// move has lost).
bool matesIn(int n, int ply = 1) {
    Move* slots = &S.moveStack[ply * 2 * NODE_SLOTS];
    for (Move m : legalMoves(slots)) {
        Played played(m);
        const auto replies = legalMoves(slots + NODE_SLOTS);
        bool all = true;
        for (Move r : replies) {
            Played reply(r);
            if (n == 1 || !matesIn(n - 1, ply + 1)) {
                all = false;
                break;
            }
        }
        if (all) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(HaqikidSearch, MaxDepthLimitsRootIterations) {
    for (int depth : {1, 2, 4}) {
        freshGame();
        HaQiKiD_SetMaxDepth(depth);
        HaQiKiD_GenerateNextMove();
        EXPECT_EQ(S.depthReached, depth);
        EXPECT_FALSE(HaQiKiD_HasResigned());
    }
}

TEST(HaqikidSearch, SearchLeavesThePositionAsItFoundIt) {
    freshGame();
    HaQiKiD_OnOpponentMove("h2e2");
    const auto bord = S.bord;
    const auto pos = S.pos;
    const auto key = S.hashKeyL;
    const int dif = S.difEval;
    const int sp = S.repSP;
    S.Ticks = nowMs();
    S.tlim = S.tlim2 = 1 << 30;
    S.MaxDepth = 3;
    S.stm = S.Side ^ 48;
    S.level = 0;
    S.moveSP = 0;
    Search(-10000, 10000, S.gameMove, 0, 1000);
    EXPECT_EQ(S.bord, bord);
    EXPECT_EQ(S.pos, pos);
    EXPECT_EQ(S.hashKeyL, key);
    EXPECT_EQ(S.difEval, dif);
    EXPECT_EQ(S.repSP, sp);
    EXPECT_EQ(S.moveSP, 0);
    EXPECT_EQ(S.level, 0);
    EXPECT_NE(S.rootMove, 0u);
}

TEST(HaqikidSearch, SameSeedSameMove) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        freshGame(42);
        HaQiKiD_SetMaxDepth(3);
        const std::string text = HaQiKiD_GenerateNextMove();
        if (run == 0) {
            first = text;
        }
        EXPECT_EQ(text, first);
    }
}

TEST(HaqikidSearch, PerpetualCheckRules) {
    // Side 32 to move, in check from the chariot on its row; the chariot keeps checking
    // while the king steps between f10 and f9.
    freshGame();
    ASSERT_TRUE(setupFen("R4k3/9/9/9/9/9/9/9/9/3K5 b"));
    for (const char* text : {"f9f8", "a9a8", "f8f9", "a8a9"}) {
        HaQiKiD_OnOpponentMove(text);
    }
    // The king steps away again, repeating the position after its first step: only the
    // opponent checked throughout, so the move is searched normally.
    const Move kingStep = makeMove(squareAt(9, 5), squareAt(8, 5));
    const int inCheck = StupidInCheck(S.Side, S.pos[S.Side]) ? 1 : 0;
    EXPECT_EQ(inCheck, 1);
    EXPECT_EQ(repetition(keyAfter(kingStep), S.revMovCnt, inCheck), Repetition::SearchOn);
    HaQiKiD_OnOpponentMove("f9f8");
    // Now the chariot would repeat its check: it checked on every move of the cycle.
    const Move check = makeMove(squareAt(9, 0), squareAt(8, 0));
    EXPECT_EQ(repetition(keyAfter(check), S.revMovCnt, 0), Repetition::Lost);
    // A quiet repetition without checks on either side is a draw; the start position
    // itself is not on the stack.
    freshGame();
    for (const char* text : {"b0c2", "b9c7", "c2b0"}) {
        HaQiKiD_OnOpponentMove(text);
    }
    const Move back = makeMove(squareAt(7, 2), squareAt(9, 1));
    EXPECT_EQ(repetition(keyAfter(back), S.revMovCnt, 0), Repetition::None);
    HaQiKiD_OnOpponentMove("c7b9");
    const Move again = makeMove(squareAt(0, 1), squareAt(2, 2));
    EXPECT_EQ(repetition(keyAfter(again), S.revMovCnt, 0), Repetition::Draw);
}

TEST(HaqikidSearch, FindsMateInTwo) {
    // Horse and chariot against a king between its advisors; chariot and cannon.
    for (const char* fen :
         {"3aka3/9/4N4/p8/9/9/9/3R5/9/3K5 w", "3ak4/4a4/9/8p/9/9/9/R8/C8/4KA3 w"}) {
        freshGame();
        ASSERT_TRUE(setupFen(fen)) << fen;
        ASSERT_FALSE(matesIn(1)) << fen;
        ASSERT_TRUE(matesIn(2)) << fen;
        HaQiKiD_SetMaxDepth(4);
        HaQiKiD_GenerateNextMove();
        ASSERT_FALSE(HaQiKiD_HasResigned()) << fen;
        const Move chosen = S.gameMove;
        ASSERT_TRUE(setupFen(fen));
        // After the engine's move every reply allows a mate in one.
        Played played(chosen);
        const auto replies = legalMoves(&S.moveStack[0]);
        for (Move r : replies) {
            Played reply(r);
            EXPECT_TRUE(matesIn(1)) << fen << " reply " << r;
        }
    }
}
