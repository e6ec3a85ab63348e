// What one quiet move threatens: check, chase, or nothing, case by case through the
// exclusions of the chase rule. Each row is a position, the move, and the squares of the
// pieces it chases.
#include "game/PlyThreat.h"
#include "JudgeTestSupport.h"

#include <algorithm>

namespace {

// One row: the position before the move and what must hold after it. An empty chased string means
// that no piece is chased; several squares may stand in any order, since both lists are sorted
// before they are compared.
struct ThreatCase {
    const char* name;
    const char* fen;
    const char* move;
    bool check;
    const char* chased; // squares, space-separated
};

// Some rows differ by a single piece, which shows one exclusion at work: the chariot on a8 pins
// the guard on e8 to the general on f8, so the horse on e5 counts as chased; without that chariot
// the guard can take back and nothing is chased. Red makes each move, and the generals keep to the
// d and f files, so they never face each other.
const ThreatCase THREAT_CASES[] = {
    {"chariot on an unprotected horse", "5k3/9/9/9/4n4/9/9/9/R8/3K5 w", "a1a5", false, "e5"},
    {"chariot on a horse a soldier guards", "5k3/9/9/4p4/4n4/9/9/9/R8/3K5 w", "a1a5", false, ""},
    {"horse on a guarded chariot", "5k3/9/9/4p4/4r4/9/9/9/4N4/3K5 w", "e1f3", false, "e5"},
    {"cannon on a guarded chariot", "5k3/9/9/4p4/4r4/9/4P4/9/9/3K1C3 w", "f0e0", false, "e5"},
    {"chariot on a chariot that can take back", "5k3/9/9/9/4r4/9/9/9/R8/3K5 w", "a1a5", false, ""},
    {"general beside an unprotected horse", "5k3/9/9/9/9/9/9/9/4n4/3K5 w", "d0d1", false, ""},
    {"soldier at home on an unprotected horse", "5k3/9/9/9/4n4/9/4P4/9/9/3K5 w", "e3e4", false, ""},
    {"soldier across the river on an unprotected horse", "5k3/9/9/4n4/3P5/9/9/9/9/3K5 w", "d5e5",
     false, "e6"},
    {"chariot on a soldier at home", "5k3/9/9/4p4/9/9/9/9/R8/3K5 w", "a1a6", false, ""},
    {"chariot on a soldier across the river", "5k3/9/9/9/9/4p4/9/9/R8/3K5 w", "a1a4", false, "e4"},
    {"check that also attacks a horse", "5k3/9/9/9/9/9/9/9/R7n/3K5 w", "a1f1", true, ""},
    {"horse unmasks a chariot", "5k3/9/9/n8/9/9/N8/9/R8/3K5 w", "a3b5", false, "a6"},
    {"attack that stood before the move", "5k3/9/9/9/R3n4/9/9/9/9/3K5 w", "d0d1", false, ""},
    {"unmasked horse pinned to its general", "5k3/9/3r5/9/9/9/1c7/2CN5/9/3K5 w", "c2c5", false, ""},
    {"unmasked horse free to take", "5k3/9/9/9/9/9/1c7/2CN5/9/3K5 w", "c2c5", false, "b3"},
    {"horse on a horse that can take back", "5k3/9/9/9/9/9/1n7/2CN5/9/3K5 w", "c2c5", false, ""},
    {"guard pinned to its general", "9/R3rk3/9/9/4n4/9/9/9/R8/3K5 w", "a1a5", false, "e5"},
    {"guard free to take back", "9/4rk3/9/9/4n4/9/9/9/R8/3K5 w", "a1a5", false, ""},
};

class ThreatTable : public testing::TestWithParam<ThreatCase> {};

TEST_P(ThreatTable, WeighsTheMove) {
    const ThreatCase& c = GetParam();
    const FenPosition position = fenOf(c.fen);
    Rules rules(position.cells);
    // Pieces are numbered in board order before the move, and threat.chased holds one bit per
    // number.
    PlyThreat::PieceIds ids;
    ids.fill(PlyThreat::NO_ID);
    std::uint8_t next = 0;
    for (const Rules::Square s : Rules::boardSquares()) {
        if (rules.at(s) != EMPTY_GRID) {
            ids[s] = next++;
        }
    }
    const Move move = moveOf(c.move);
    ASSERT_TRUE(rules.isLegalMove(move.from, move.to)) << c.move;
    const Rules::Square from = Rules::squareOf(move.from.col, move.from.row);
    const Rules::Square to = Rules::squareOf(move.to.col, move.to.row);
    ASSERT_EQ(rules.makeMove(from, to), EMPTY_GRID) << "a quiet move";
    // PlyThreat::of gets the position after the move, so the mover's number has to travel with it;
    // left on the old square, it would mark an empty cell.
    ids[to] = ids[from];
    ids[from] = PlyThreat::NO_ID;
    const TypeGrid grid = rules.grid();

    const PlyThreat threat = PlyThreat::of(rules, ids, from, to);

    EXPECT_EQ(threat.check, c.check);
    std::vector<std::string> chased;
    for (const Rules::Square s : Rules::boardSquares()) {
        // NO_ID is ruled out first because it is no bit position. For a piece numbered 3 the mask
        // is shifted right by three and its lowest bit read.
        if (ids[s] != PlyThreat::NO_ID && (threat.chased >> ids[s] & 1)) {
            // The zeros only fill the target half of the move; the first two characters name the
            // square, such as e5.
            chased.push_back(toIccs(IccsMove{Rules::colOf(s), Rules::rowOf(s), 0, 0}).substr(0, 2));
        }
    }
    std::vector<std::string> expected = words(c.chased);
    std::sort(chased.begin(), chased.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(chased, expected);
    EXPECT_EQ(rules.grid(), grid) << "the position is left as it was";
}

// Test names must be unique, so two rows may not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Cases, ThreatTable, testing::ValuesIn(THREAT_CASES),
                         caseName<ThreatCase>);

} // namespace
