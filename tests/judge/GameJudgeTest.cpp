// The judge of the game's end. The rule cases follow the classic diagrams of the Asian rule
// books: each is a position and a cycle of moves; the cycle is played twice, so the first
// position stands for the second time after one cycle (the warning) and for the third time
// after two (the ruling). Every move is checked legal before it is pushed.
#include "game/GameJudge.h"
#include "JudgeTestSupport.h"

#include <algorithm>

namespace {

constexpr int RED = COLOR_RED;
constexpr int GREEN = COLOR_GREEN;
using Kind = Ruling::Kind;

GameJudge judgeOf(const std::string& fen) {
    const FenPosition position = fenOf(fen);
    return GameJudge(position.cells, position.redToMove ? RED : GREEN);
}

void play(GameJudge& judge, const std::string& iccs) {
    const Move move = moveOf(iccs);
    Rules rules = judge.rules();
    ASSERT_TRUE(rules.isLegalMove(move.from, move.to)) << iccs;
    ASSERT_EQ(colorOfUnique(rules.at(move.from.col, move.from.row)), judge.sideToMove()) << iccs;
    ASSERT_TRUE(judge.push(move)) << iccs;
}

struct CycleCase {
    const char* name;
    const char* fen;
    const char* cycle;
    Ruling ruling;
};

const CycleCase CYCLE_CASES[] = {
    // A chariot checks along the top ranks while the general steps up and down.
    {"one piece perpetual check", "R3k4/9/9/9/9/9/9/9/9/3K5 b", "e9e8 a9a8 e8e9 a8a9",
     Ruling::loss(Kind::PerpetualCheck, RED)},
    // The horse unmasks the cannon, then the cannon gives check itself: two pieces in turn.
    {"two piece perpetual check", "3ak4/9/4N4/9/9/9/9/9/9/3KC4 b",
     "d9e8 e7f5 e9f9 e0f0 f9e9 f0e0 e8d9 f5e7", Ruling::loss(Kind::PerpetualCheck, RED)},
    // Each side blocks the check with a move that unmasks its own.
    {"mutual check", "4c4/3k5/3a5/9/3C5/9/9/3RK4/9/9 b", "d7e8 d5e5 e8d7 e5d5",
     Ruling::draw(Kind::MutualCheck)},
    // The chariot follows the horse from rank to rank.
    {"chase of an unprotected horse", "6n2/1R7/5k3/9/9/9/9/9/4K4/9 w", "b8b9 g9i8 b9b8 i8g9",
     Ruling::loss(Kind::PerpetualChase, RED)},
    // The same chase, but the chariot on i9 guards the horse on both its squares.
    {"chase of a protected horse is no chase", "6n1r/1R7/5k3/9/9/9/9/9/4K4/9 w",
     "b8b9 g9i8 b9b8 i8g9", Ruling::draw(Kind::DrawByRepetition)},
    // A horse chasing a chariot chases it even when the general and elephant guard it.
    {"horse chases a protected chariot", "3a2b2/3kr4/2N5b/9/9/9/9/5K3/9/9 b",
     "e8e7 c7d5 e7d7 d5f6 d7e7 f6d5 e7e8 d5c7", Ruling::loss(Kind::PerpetualChase, RED)},
    // Check, chase of the horse, check, chase of the horse.
    {"one check one chase", "8R/1p1k5/9/9/9/7n1/9/9/9/4K4 w",
     "i9i8 d8d9 i8h8 h4i6 h8h9 d9d8 h9i9 i6h4", Ruling::loss(Kind::PerpetualChase, RED)},
    // Check, a quiet chariot move, check, a quiet chariot move.
    {"one check one idle", "3k5/9/9/9/9/9/9/9/R8/4K4 w", "a1a9 d9d8 a9a7 d8d9 a7a9 d9d8 a9a1 d8d9",
     Ruling::draw(Kind::DrawByRepetition)},
    // Nobody threatens anything.
    {"idle repetition", "3k5/9/9/9/9/9/9/9/R8/4K4 w", "a1a2 d9d8 a2a1 d8d9",
     Ruling::draw(Kind::DrawByRepetition)},
};

class CycleTable : public testing::TestWithParam<CycleCase> {};

TEST_P(CycleTable, WarnsOnTheSecondOccurrenceAndRulesOnTheThird) {
    const CycleCase& c = GetParam();
    GameJudge judge = judgeOf(c.fen);
    const std::vector<std::string> cycle = words(c.cycle);
    const int length = static_cast<int>(cycle.size());
    // A cycle may pass a position twice within itself, so the first warning and ruling may
    // come before the cycle is complete; they come no later than after one and two cycles.
    int warned = 0;
    int ruled = 0;
    for (int ply = 1; ply <= 2 * length && ruled == 0; ++ply) {
        play(judge, cycle[(ply - 1) % length]);
        if (!judge.ruling().isNone()) {
            ruled = ply;
        } else if (!judge.warning().isNone() && warned == 0) {
            warned = ply;
            EXPECT_EQ(judge.warning(), c.ruling) << "the warning at ply " << ply;
        }
    }
    EXPECT_GT(warned, 0);
    EXPECT_LE(warned, length);
    EXPECT_GT(ruled, warned);
    EXPECT_EQ(judge.ruling(), c.ruling)
        << rulingName(judge.ruling().kind) << " loser " << judge.ruling().loser;
}

TEST_P(CycleTable, GameResumedMidCycleKeepsCounting) {
    const CycleCase& c = GetParam();
    const std::vector<std::string> cycle = words(c.cycle);
    std::vector<std::string> moves = cycle;
    moves.insert(moves.end(), cycle.begin(), cycle.end());
    // A fresh judge fed the move list up to the middle of the second cycle, as a resumed
    // saved game replays it, then the rest of the game.
    GameJudge resumed = judgeOf(c.fen);
    const std::size_t saved = cycle.size() + cycle.size() / 2;
    for (std::size_t i = 0; i < saved; ++i) {
        play(resumed, moves[i]);
    }
    GameJudge replayed = judgeOf(c.fen);
    for (std::size_t i = 0; i < saved; ++i) {
        play(replayed, moves[i]);
    }
    for (std::size_t i = saved; i < moves.size(); ++i) {
        play(replayed, moves[i]);
    }
    EXPECT_EQ(replayed.ruling(), c.ruling);
}

TEST_P(CycleTable, TakingBackTheLastMoveLiftsTheRuling) {
    const CycleCase& c = GetParam();
    GameJudge judge = judgeOf(c.fen);
    const std::vector<std::string> cycle = words(c.cycle);
    std::string last;
    for (int ply = 0; judge.ruling().isNone() && ply < 2 * static_cast<int>(cycle.size()); ++ply) {
        last = cycle[ply % cycle.size()];
        play(judge, last);
    }
    ASSERT_EQ(judge.ruling(), c.ruling);
    const TypeGrid ruled = judge.rules().grid();
    const int plies = judge.plies();
    judge.pop();
    EXPECT_TRUE(judge.ruling().isNone());
    EXPECT_EQ(judge.plies(), plies - 1);
    play(judge, last);
    EXPECT_EQ(judge.ruling(), c.ruling);
    EXPECT_EQ(judge.rules().grid(), ruled);
}

INSTANTIATE_TEST_SUITE_P(Cases, CycleTable, testing::ValuesIn(CYCLE_CASES),
                         caseName<CycleCase>);

// Plays the first quiet move (in grid and generation order) that brings no ruling, ply after
// ply: a long game of shuffling pieces that never repeats a position three times.
void shuffleQuietly(GameJudge& judge, int plies) {
    for (int ply = 0; ply < plies; ++ply) {
        Rules rules = judge.rules();
        bool moved = false;
        rules.forEachLegalMove(judge.sideToMove(), [&](Rules::Square from, Rules::Square to) {
            if (moved || judge.rules().at(to) != EMPTY_GRID) {
                return;
            }
            judge.push(Move{Rules::cellOf(from), Rules::cellOf(to)});
            if (judge.ruling().isNone()) {
                moved = true;
            } else {
                judge.pop();
            }
        });
        ASSERT_TRUE(moved) << "ply " << ply;
    }
}

constexpr const char* SHUFFLE_FEN = "3k5/9/9/9/r8/9/9/8R/9/4K4 w";

TEST(MoveLimit, SixtyMovesEachWithoutCaptureIsADraw) {
    GameJudge judge = judgeOf(SHUFFLE_FEN);
    shuffleQuietly(judge, GameJudge::QUIET_PLY_LIMIT - 1);
    EXPECT_EQ(judge.quietPlies(), GameJudge::QUIET_PLY_LIMIT - 1);
    EXPECT_TRUE(judge.ruling().isNone());
    Rules rules = judge.rules();
    bool ruled = false;
    rules.forEachLegalMove(judge.sideToMove(), [&](Rules::Square from, Rules::Square to) {
        if (!ruled && judge.rules().at(to) == EMPTY_GRID) {
            judge.push(Move{Rules::cellOf(from), Rules::cellOf(to)});
            ruled = judge.ruling() == Ruling::draw(Kind::MoveLimit);
            if (!ruled) {
                judge.pop();
            }
        }
    });
    EXPECT_TRUE(ruled);
}

TEST(MoveLimit, ACaptureStartsTheCountAgain) {
    // Red's chariot takes the soldier with the first move; 120 plies later the game has had
    // only 119 quiet ones.
    GameJudge judge = judgeOf("3k5/9/9/9/r8/9/9/9/p7R/4K4 w");
    play(judge, "i1a1");
    EXPECT_EQ(judge.quietPlies(), 0);
    shuffleQuietly(judge, GameJudge::QUIET_PLY_LIMIT - 1);
    EXPECT_EQ(judge.plies(), GameJudge::QUIET_PLY_LIMIT);
    EXPECT_TRUE(judge.ruling().isNone());
    judge.pop();
    EXPECT_EQ(judge.quietPlies(), GameJudge::QUIET_PLY_LIMIT - 2);
}

struct MaterialCase {
    const char* name;
    const char* fen;
    const char* moves;
    Ruling ruling;
};

const MaterialCase MATERIAL_CASES[] = {
    {"general takes the last chariot", "4k4/4R4/9/9/9/9/9/9/9/3K5 b", "e9e8",
     Ruling::draw(Kind::NoMaterial)},
    {"advisors and elephants cannot mate", "3aka3/4R4/4b4/9/9/9/9/4B4/4A4/3K5 b", "e9e8",
     Ruling::draw(Kind::NoMaterial)},
    {"a soldier left can still mate", "4k4/4R4/9/9/9/9/9/9/4P4/3K5 b", "e9e8", Ruling::none()},
    {"a horse left can still mate", "4k4/4R4/9/9/9/9/9/9/9/3K1n3 b", "e9e8", Ruling::none()},
};

TEST(NoMaterial, DrawWhenNoSideHasAPieceThatCanMate) {
    for (const MaterialCase& c : MATERIAL_CASES) {
        GameJudge judge = judgeOf(c.fen);
        EXPECT_TRUE(judge.ruling().isNone()) << c.name;
        for (const std::string& m : words(c.moves)) {
            play(judge, m);
        }
        EXPECT_EQ(judge.ruling(), c.ruling) << c.name;
        judge.pop();
        EXPECT_TRUE(judge.ruling().isNone()) << c.name << ": taken back";
    }
}

TEST(NoMaterial, APositionWithoutMaterialIsRuledFromTheStart) {
    const GameJudge judge = judgeOf("4k4/9/9/9/9/9/9/9/9/3K5 w");
    EXPECT_EQ(judge.ruling(), Ruling::draw(Kind::NoMaterial));
}

TEST(GameJudge, RefusesAMoveFromAnEmptyOrOffBoardCell) {
    GameJudge judge = judgeOf(START_FEN);
    EXPECT_FALSE(judge.push(Move{{4, 4}, {4, 5}}));
    EXPECT_FALSE(judge.push(Move{{9, 0}, {8, 0}}));
    EXPECT_FALSE(judge.push(Move::none()));
    EXPECT_EQ(judge.plies(), 0);
    EXPECT_EQ(judge.sideToMove(), RED);
}

TEST(GameJudge, ThePositionCountsOnlyWithTheSameSideToMove) {
    // The chariots shuffle so that the start placement returns with green to move after
    // three plies... which never counts as the start position, where red moved.
    GameJudge judge = judgeOf("3k5/9/9/9/9/9/9/9/R8/4K4 w");
    for (const char* m : {"a1a2", "d9d8", "a2a3", "d8d9", "a3a1", "d9d8", "a1a2", "d8d9"}) {
        play(judge, m);
        EXPECT_TRUE(judge.ruling().isNone()) << m;
    }
}

TEST(GameJudge, AnOpeningTakenBackToTheStartIsTheStartPosition) {
    GameJudge judge = judgeOf(START_FEN);
    const TypeGrid start = judge.rules().grid();
    for (const char* m : {"h2e2", "h9g7", "h0g2", "i9h9", "e2e6"}) {
        play(judge, m);
    }
    for (int i = 0; i < 5; ++i) {
        judge.pop();
    }
    EXPECT_EQ(judge.rules().grid(), start);
    EXPECT_EQ(judge.sideToMove(), RED);
    EXPECT_EQ(judge.plies(), 0);
    // After the cannon takes the centre soldier the count restarts, and the taking back
    // brings the quiet count back too.
    play(judge, "h2e2");
    play(judge, "h9g7");
    play(judge, "e2e6");
    EXPECT_EQ(judge.quietPlies(), 0);
    judge.pop();
    EXPECT_EQ(judge.quietPlies(), 2);
}

} // namespace

namespace {

// Positions told apart by their grids, not by keys: how often the position now stood since
// the last capture, side to move included.
int naiveOccurrences(const std::vector<std::pair<TypeGrid, int>>& since) {
    int count = 0;
    for (const auto& p : since) {
        count += p == since.back() ? 1 : 0;
    }
    return count;
}

bool isRepetitionRuling(const Ruling& r) {
    return r.kind == Ruling::Kind::DrawByRepetition || r.kind == Ruling::Kind::PerpetualCheck ||
           r.kind == Ruling::Kind::MutualCheck || r.kind == Ruling::Kind::PerpetualChase;
}

} // namespace

// A long pseudo-random game among few pieces, so that positions come back often, with
// take-backs on the way: the judge's count of occurrences agrees with grids compared one by
// one, and a fresh judge fed the same moves rules the same.
TEST(GameJudge, RandomPlayWithTakeBacksAgreesWithAFreshReplay) {
    int repetitions = 0;
    for (std::uint32_t seed : {7u, 11u, 19u, 23u, 42u}) {
        SCOPED_TRACE(seed);
        const FenPosition start = fenOf("3k5/9/4b4/9/9/2r6/9/6N2/4A4/3AK4 w");
        GameJudge judge(start.cells, RED);
        std::vector<Move> moves;
        std::vector<std::vector<std::pair<TypeGrid, int>>> windows{{{start.cells, RED}}};
        for (int step = 0; step < 600; ++step) {
            seed = seed * 1664525u + 1013904223u;
            if (!moves.empty() && (seed >> 24) % 5 == 0) {
                judge.pop();
                moves.pop_back();
                windows.pop_back();
            } else {
                std::vector<Move> options;
                Rules rules = judge.rules();
                rules.forEachLegalMove(
                    judge.sideToMove(), [&](Rules::Square from, Rules::Square to) {
                        if (judge.rules().at(to) == EMPTY_GRID) {
                            options.push_back(Move{Rules::cellOf(from), Rules::cellOf(to)});
                        }
                    });
                if (options.empty()) {
                    break;
                }
                // Among the first few moves only, so that positions come back.
                const Move move = options[(seed >> 8) % std::min<std::size_t>(options.size(), 3)];
                ASSERT_TRUE(judge.push(move));
                moves.push_back(move);
                auto window = windows.back();
                window.emplace_back(judge.rules().grid(), judge.sideToMove());
                windows.push_back(window);
                if (judge.ruling().kind == Ruling::Kind::MoveLimit) {
                    // Only quiet moves are played, so the walk ends at the move limit.
                    EXPECT_EQ(judge.quietPlies(), GameJudge::QUIET_PLY_LIMIT);
                    EXPECT_LE(naiveOccurrences(windows.back()), 2);
                    break;
                }
                if (!judge.ruling().isNone()) {
                    // Keep playing past rulings: take the ruled move back.
                    ++repetitions;
                    EXPECT_EQ(naiveOccurrences(windows.back()), 3) << "step " << step;
                    EXPECT_TRUE(isRepetitionRuling(judge.ruling()));
                    judge.pop();
                    moves.pop_back();
                    windows.pop_back();
                    continue;
                }
            }
            const int occurrences = naiveOccurrences(windows.back());
            EXPECT_LE(occurrences, 2) << "step " << step;
            EXPECT_EQ(!judge.warning().isNone(), occurrences == 2) << "step " << step;

            GameJudge fresh(start.cells, RED);
            for (const Move& m : moves) {
                fresh.push(m);
            }
            EXPECT_EQ(fresh.ruling(), judge.ruling()) << "step " << step;
            EXPECT_EQ(fresh.warning(), judge.warning()) << "step " << step;
            EXPECT_EQ(fresh.rules().grid(), judge.rules().grid()) << "step " << step;
        }
        EXPECT_EQ(judge.ruling().kind, Ruling::Kind::MoveLimit);
    }
    EXPECT_GT(repetitions, 0) << "the walks should meet repetitions";
}
