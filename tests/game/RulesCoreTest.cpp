// The rules core on its own: no board, no nodes, no engine layer (this suite links only
// riverline_rules). The reference perft table, the generation orders and the rule cases.
#include "GivesCheckCases.h"
#include "PerftTable.h"
#include "game/Fen.h"
#include "game/Iccs.h"
#include "game/Rules.h"
#include "game/RulesPerft.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Rules is built from the cells alone and takes a colour with each query, so the side to move from
// the FEN has to travel beside it.
struct Position {
    Rules rules;
    int toMove;
};

// Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. A FEN that
// fails to parse is therefore reported with its text and error, and the caller still gets a
// Position built from whatever the parser left.
Position load(const std::string& fen) {
    FenPosition position;
    std::string error;
    EXPECT_TRUE(parseFen(fen, position, error)) << fen << ": " << error;
    return Position{Rules(position.cells), position.redToMove ? COLOR_RED : COLOR_GREEN};
}

// parseIccs reads whole moves, so the cell name is doubled, "e4" to "e4e4", and the source half is
// taken. The result is dereferenced without a test, so the name must be a valid cell.
Cell cell(const std::string& iccs) {
    const IccsMove m = *parseIccs(iccs + iccs);
    return Cell{m.fromCol, m.fromRow};
}

std::string iccs(Cell from, Cell to) {
    return toIccs(IccsMove{from.col, from.row, to.col, to.row});
}

// Destinations of the piece on the cell, in order, as ICCS moves.
std::vector<std::string> inOrder(const Rules& rules, const std::string& from, bool legal) {
    CellBuffer buffer;
    // The legal filter runs on this copy, so the caller's const rules keep their cells whatever
    // trial moves it makes.
    Rules copy = rules;
    legal ? copy.legalDestinations(cell(from), buffer) : rules.destinations(cell(from), buffer);
    std::vector<std::string> moves;
    for (const Cell& to : buffer) {
        moves.push_back(iccs(cell(from), to));
    }
    return moves;
}

// The macro is joined to the file name by literal concatenation, so the build must define it as a
// quoted string.
std::vector<PerftRow> perftTable() {
    return readPerftTable(RIVERLINE_REFERENCE_DIR "/perft.tsv");
}

} // namespace

TEST(RulesCore, ReferencePerftToDepthFour) {
    const std::vector<PerftRow> rows = perftTable();
    // An empty table would let the loop below pass without checking anything, so a short read
    // stops the test here.
    ASSERT_GE(rows.size(), 25u);
    for (const PerftRow& row : rows) {
        Position p = load(row.fen);
        // Taken before the first search; all four depths then run on the same Rules, and a move
        // left standing by one of them would show in the comparison after the loop.
        const TypeGrid before = p.rules.grid();
        for (int depth = 1; depth <= 4; ++depth) {
            // The counts start at depth 1, so depth 4 is index 3. They are kept as text, and an
            // empty one means there is no reference for that depth, which is skipped rather than
            // compared with zero.
            const std::string& expected = row.counts[static_cast<std::size_t>(depth - 1)];
            if (!expected.empty()) {
                EXPECT_EQ(std::to_string(perft(p.rules, p.toMove, depth)), expected)
                    << row.id << " depth " << depth;
            }
        }
        EXPECT_EQ(p.rules.grid(), before) << row.id;
    }
}

TEST(RulesCore, DivideSumsToPerftAndCountsAgree) {
    for (const PerftRow& row : perftTable()) {
        Position p = load(row.fen);
        // At depth 2 there is one entry for each legal first move, holding the number of replies
        // to it. The sum must then equal perft and the number of entries countLegalMoves; from the
        // usual start position that is 44 entries.
        const std::vector<DivideEntry> entries = divide(p.rules, p.toMove, 2);
        std::uint64_t total = 0;
        for (const DivideEntry& e : entries) {
            total += e.count;
        }
        EXPECT_EQ(total, perft(p.rules, p.toMove, 2)) << row.id;
        EXPECT_EQ(entries.size(), static_cast<std::size_t>(p.rules.countLegalMoves(p.toMove)))
            << row.id;
        EXPECT_EQ(p.rules.hasLegalMove(p.toMove), !entries.empty()) << row.id;
    }
}

// The destinations come in the generation order of each kind, before the general's test.
TEST(RulesCore, GenerationOrders) {
    struct Case {
        const char* name;
        const char* fen;
        const char* from;
        // A vector, not a set as in the legal cases below, because here the order is part of what
        // is compared.
        std::vector<std::string> moves;
    };
    // FEN ranks run from row 9 down to row 0, so the sixth group is row 4. In the first case the
    // ray left of e4 gives d4 and c4 and stops before the friend on b4, while the ray to the right
    // gives f4 and ends with the capture on g4.
    const Case cases[] = {
        {"chariot rays left, right, up, down; an enemy ends a ray, a friend before it",
         "3k5/9/9/9/4p4/1P2R1p2/9/4P4/9/5K3 w",
         "e4",
         {"e4d4", "e4c4", "e4f4", "e4g4", "e4e5", "e4e3"}},
        {"cannon: each direction's quiet moves, then its capture",
         "3k5/9/9/4n4/4p4/p3C3N/9/9/9/5K3 w",
         "e4",
         {"e4d4", "e4c4", "e4b4", "e4f4", "e4g4", "e4h4", "e4e6", "e4e3", "e4e2", "e4e1", "e4e0"}},
        {"cannon capture behind the screen upwards",
         "3k5/9/9/4n4/4P4/4C4/9/9/9/5K3 w",
         "e4",
         {"e4d4", "e4c4", "e4b4", "e4a4", "e4f4", "e4g4", "e4h4", "e4i4", "e4e6", "e4e3", "e4e2",
          "e4e1", "e4e0"}},
        {"horse offsets in their fixed order",
         "3k5/9/9/9/9/4N4/9/9/9/5K3 w",
         "e4",
         {"e4f6", "e4f2", "e4d6", "e4d2", "e4g5", "e4g3", "e4c5", "e4c3"}},
        {"general: left, right, up, down inside the palace",
         "3k5/9/9/9/9/9/9/9/4K4/9 w",
         "e1",
         {"e1d1", "e1f1", "e1e2", "e1e0"}},
        {"advisor diagonals", "3k5/9/9/9/9/9/9/9/4A4/5K3 w", "e1", {"e1d0", "e1d2", "e1f2"}},
        {"elephant diagonals on its own half",
         "3k5/9/9/9/9/9/9/4B4/9/5K3 w",
         "e2",
         {"e2c0", "e2c4", "e2g0", "e2g4"}},
        {"soldier forward, then left and right across the river",
         "3k5/9/9/9/4P4/9/9/9/9/5K3 w",
         "e5",
         {"e5e6", "e5d5", "e5f5"}},
    };
    for (const Case& c : cases) {
        const Position p = load(c.fen);
        EXPECT_EQ(inOrder(p.rules, c.from, false), c.moves) << c.name;
    }
}

TEST(RulesCore, LegalFilterCases) {
    struct Case {
        const char* name;
        const char* fen;
        const char* from;
        std::set<std::string> moves;
    };
    // In the horse case f2 attacks e0 over the leg f1, so the advisor's only legal step is the one
    // onto f1. In the cannon case the chariot may pass e2 but not stop there, since it would
    // become the single screen between the cannon e5 and the general e0.
    const Case cases[] = {
        {"a piece alone between the generals keeps to the file",
         "4k4/9/9/9/9/9/9/9/4N4/4K4 w",
         "e1",
         {}},
        {"a pinned chariot slides on the file",
         "4k4/9/9/9/4r4/9/9/4R4/9/4K4 w",
         "e2",
         {"e2e1", "e2e3", "e2e4", "e2e5"}},
        {"the general may not step in front of the other",
         "4k4/9/9/9/9/9/9/9/9/3K5 w",
         "d0",
         {"d0d1"}},
        {"a horse check is answered by blocking the leg",
         "3k5/9/9/9/9/9/9/4An3/9/4K4 w",
         "e2",
         {"e2f1"}},
        {"a new cannon screen is not allowed",
         "4k4/9/9/9/4c4/9/9/3R5/9/4K4 w",
         "d2",
         {"d2d1", "d2d0", "d2d3", "d2d4", "d2d5", "d2d6", "d2d7", "d2d8", "d2d9", "d2a2", "d2b2",
          "d2c2", "d2f2", "d2g2", "d2h2", "d2i2"}},
        {"a piece on a horse's leg may only take the horse",
         "3k5/9/9/9/9/9/9/9/2nR5/4K4 w",
         "d1",
         {"d1c1"}},
    };
    for (const Case& c : cases) {
        const Position p = load(c.fen);
        const std::vector<std::string> legal = inOrder(p.rules, c.from, true);
        EXPECT_EQ(std::set<std::string>(legal.begin(), legal.end()), c.moves) << c.name;
        Rules copy = p.rules;
        // Each unfiltered destination is also put to isLegalMove, which must say yes for the
        // expected moves and no for the rest. This holds the single-move test and the list filter
        // to the same answers, and the reused copy must end with its grid unchanged.
        for (const std::string& move : inOrder(p.rules, c.from, false)) {
            const IccsMove m = *parseIccs(move);
            EXPECT_EQ(copy.isLegalMove(Cell{m.fromCol, m.fromRow}, Cell{m.toCol, m.toRow}),
                      c.moves.count(move) == 1)
                << c.name << " " << move;
        }
        EXPECT_EQ(copy.grid(), p.rules.grid()) << c.name;
    }
}

TEST(RulesCore, CheckAndNoLegalMove) {
    struct Case {
        const char* name;
        const char* fen;
        bool attacked;
        bool canMove;
    };
    // In the stalemate nothing attacks e0, but d0 faces the general on d9, e1 is hit by the
    // soldier e2 and f0 by the chariot f8. In the mate the chariot e7 and the horse g1 both give
    // check, so blocking one leaves the other.
    const Case cases[] = {
        {"start", START_FEN, false, true},
        {"stalemate", "3k5/5r3/9/9/9/9/9/4p4/9/4K4 w", false, false},
        {"mate", "5k3/9/4r4/9/9/R8/9/9/6n2/3AKA3 w", true, false},
        {"facing generals", "4k4/9/9/9/9/9/9/9/9/4K4 w", true, true},
        {"soldier beside the general across the river", "3k5/9/9/9/9/9/9/9/3pK4/9 w", true, true},
        {"a soldier behind the general does not attack", "3k5/9/9/9/9/9/9/9/4K4/4p4 w", false,
         true},
    };
    for (const Case& c : cases) {
        Position p = load(c.fen);
        // The colour passed is that of the general under attack, here the side to move. Facing
        // generals count as an attack in this query.
        EXPECT_EQ(p.rules.isGeneralAttacked(p.toMove), c.attacked) << c.name;
        EXPECT_EQ(p.rules.hasLegalMove(p.toMove), c.canMove) << c.name;
        EXPECT_EQ(p.rules.countLegalMoves(p.toMove) > 0, c.canMove) << c.name;
    }
}

// After a move: the mover's chariots, cannons and horses count, the moved soldier too;
// facing generals do not.
TEST(RulesCore, GivesCheck) {
    for (const GivesCheckCase& c : GIVES_CHECK_CASES) {
        Position p = load(c.fen);
        const IccsMove m = *parseIccs(c.move);
        const Rules::Square from = Rules::squareOf(m.fromCol, m.fromRow);
        const Rules::Square to = Rules::squareOf(m.toCol, m.toRow);
        // A case whose move starts and ends on one cell asks about the position as it stands, so
        // nothing is made. Otherwise the captured type must be kept, because unmakeMove needs it
        // to refill the destination.
        const int captured = from == to ? EMPTY_GRID : p.rules.makeMove(from, to);
        EXPECT_EQ(p.rules.givesCheck(p.toMove, Cell{m.toCol, m.toRow}), c.check) << c.name;
        if (from != to) {
            p.rules.unmakeMove(from, to, captured);
        }
    }
}

// A general taken in a trial keeps its last cell: the facing test still looks at it.
TEST(RulesCore, TakenGeneralKeepsItsCell) {
    // Red to move with the green general e9 en prise to the chariot e5; the red general is
    // on e0 with the file otherwise open above e5.
    Position p = load("4k4/9/9/9/4R4/9/9/9/9/4K4 w");
    const Rules::Square from = Rules::squareOf(4, 5);
    const Rules::Square to = Rules::squareOf(4, 9);
    // makeMove takes a general like any other piece and returns its type. The trial must be undone
    // with the same two squares and that type before the cells are read again.
    const int captured = p.rules.makeMove(from, to);
    EXPECT_EQ(captured, GREEN_TUONG);
    EXPECT_EQ(p.rules.generalCell(COLOR_GREEN), (Cell{4, 9}));
    // The chariot stands on the taken general's cell; between it and e0 all is open.
    EXPECT_TRUE(p.rules.isGeneralAttacked(COLOR_RED));
    p.rules.unmakeMove(from, to, captured);
    EXPECT_EQ(p.rules.at(4, 9), GREEN_TUONG);
    EXPECT_EQ(p.rules.at(4, 5), RED_XE);
}
