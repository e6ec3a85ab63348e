/*
 * Two seeded tests feed generated positions to the FEN reader, the placement policy and the move
 * counters. The first damages known FEN texts and requires each one to be refused with a message
 * or to survive being written and read again. The second skips text altogether: it builds random
 * placements, keeps those the policy accepts and compares the move counts of three rule sets. Each
 * test owns its random generator and passes it by reference to the helpers, so the number and
 * order of draws decide every later input.
 */
#include "Commands.h"
#include "game/PositionPolicy.h"

#include "game/Fen.h"
#include "game/PieceType.h"

#include <gtest/gtest.h>

#include <random>

// The FEN reader and the placement policy over many generated inputs (a bounded run of a
// fixed seed, so that it repeats; the sanitizer builds run it too).
namespace {

// The last seed has a placement and nothing after it, so texts without a side to move are tried as
// well.
const char* const SEEDS[] = {
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1",
    "3ak4/9/9/9/9/9/9/9/9/R2K4R w - - 0 1",
    "2ba1a2P/1r1k5/3P2R2/1c3c2p/P6C1/P1B2RN2/3C2p2/p1nN1Ar1B/1pp1AKn2/9 b - - 0 1",
    "4k4/9/9/9/9/9/9/4E4/9/3HK4",
};

std::string mutate(std::string text, std::mt19937& random) {
    static const std::string ALPHABET = "rnbakcpehRNBAKCPEH0123456789/ -wbx\t\n\xff";
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < edits; ++i) {
        // Empty text gets position 0 without a draw, which avoids a remainder by zero and is still
        // valid for the insert and substr below.
        const std::size_t at = text.empty() ? 0 : random() % text.size();
        const char c = ALPHABET[random() % ALPHABET.size()];
        switch (random() % 4) {
        case 0:
            if (!text.empty()) {
                text[at] = c;
            }
            break;
        case 1:
            text.insert(text.begin() + static_cast<long>(at), c);
            break;
        case 2:
            if (!text.empty()) {
                text.erase(at, 1);
            }
            break;
        default:
            // Copies 0 to 11 characters; substr clips at the end of the text, so a late position
            // just repeats less.
            text += text.substr(at, random() % 12); // repeat a piece of it
            break;
        }
    }
    return text;
}

// A random placement: generals in their palaces, advisors and elephants on their points,
// the other pieces anywhere free.
FenPosition randomPlacement(std::mt19937& random) {
    FenPosition position;
    for (auto& row : position.cells) {
        row.fill(EMPTY_GRID);
    }
    // The first piece on a cell stays and a later one is dropped, so a side can end up with fewer
    // pieces than were drawn.
    auto put = [&](int unique, int row, int col) {
        if (position.cells[row][col] == EMPTY_GRID) {
            position.cells[row][col] = unique;
        }
    };
    constexpr int ADVISOR[5][2] = {{0, 3}, {0, 5}, {1, 4}, {2, 3}, {2, 5}};
    constexpr int ELEPHANT[7][2] = {{0, 2}, {0, 6}, {2, 0}, {2, 4}, {2, 8}, {4, 2}, {4, 6}};
    for (int color : {COLOR_RED, COLOR_GREEN}) {
        // Green's rows are mirrored: the advisor point {1, 4} becomes row 8, column 4. Columns
        // need no change because the point sets are symmetric.
        auto row = [color](int r) { return color == COLOR_RED ? r : 9 - r; };
        put(uniqueTypeOf(PIECE_TUONG, color), row(static_cast<int>(random() % 3)),
            3 + static_cast<int>(random() % 3));
        for (int i = static_cast<int>(random() % 3); i > 0; --i) {
            const auto& p = ADVISOR[random() % 5];
            put(uniqueTypeOf(PIECE_XI, color), row(p[0]), p[1]);
        }
        for (int i = static_cast<int>(random() % 3); i > 0; --i) {
            const auto& p = ELEPHANT[random() % 7];
            put(uniqueTypeOf(PIECE_BO, color), row(p[0]), p[1]);
        }
        for (int type : {PIECE_XE, PIECE_XE, PIECE_MA, PIECE_MA, PIECE_PHAO, PIECE_PHAO, PIECE_TOT,
                         PIECE_TOT, PIECE_TOT}) {
            if (random() % 2 == 0) {
                put(uniqueTypeOf(type, color), static_cast<int>(random() % 10),
                    static_cast<int>(random() % 9));
            }
        }
    }
    position.redToMove = random() % 2 == 0;
    return position;
}

} // namespace

TEST(FenInputFuzz, MutatedFensAreReadOrRefusedAndWhatIsReadWritesBack) {
    std::mt19937 random(20261224);
    int read = 0;
    for (int i = 0; i < 20000; ++i) {
        // The four seeds take turns, so each is mutated 5000 times.
        const std::string text = mutate(SEEDS[i % std::size(SEEDS)], random);
        FenPosition position;
        std::string error;
        if (!parseFen(text, position, error)) {
            EXPECT_FALSE(error.empty()) << text;
            continue;
        }
        ++read;
        FenPosition again;
        ASSERT_TRUE(parseFen(toFen(position), again, error)) << text << " -> " << toFen(position);
        EXPECT_EQ(again.cells, position.cells) << text;
        EXPECT_EQ(again.redToMove, position.redToMove) << text;
        std::string fault;
        // Either verdict is fine here; the call only has to cope with whatever the reader accepts.
        checkPlayable(position, fault);
    }
    EXPECT_GT(read, 100); // the generator reaches the reader's accepting paths too
}

TEST(FenInputFuzz, PlayablePlacementsAgreeUnderEveryRuleSet) {
    std::mt19937 random(7);
    int playable = 0;
    // Stops at 400 playable placements or 1500 tries, whichever comes first; the check after the
    // loop fails the test if too few were compared.
    for (int i = 0; i < 1500 && playable < 400; ++i) {
        const FenPosition position = randomPlacement(random);
        std::string fault;
        if (!checkPlayable(position, fault)) {
            continue;
        }
        ++playable;
        const auto board = cli::perftBoard(position, 2);
        // Must hold before the comparisons: if all three counts were empty, they would compare
        // equal and the test would pass without counting anything.
        ASSERT_TRUE(board) << toFen(position);
        EXPECT_EQ(cli::perftXqwlight(position, 2), board) << toFen(position);
        EXPECT_EQ(cli::perftHaqikid(position, 2), board) << toFen(position);
    }
    EXPECT_GE(playable, 200);
}
