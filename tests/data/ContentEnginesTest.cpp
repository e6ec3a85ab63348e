/*
 * Replays setup move lists from the built database on two boards, an XQWLight position and the
 * rules grid, and compares both with an expected grid. EnginePosition wraps the engine: play()
 * feeds it the moves, then cells() translates its squares into rules-grid codes. One test takes
 * the expected grid from each puzzle's FEN, the other empties cells of the start position. Both
 * call openShipped() first, since the move strings are read through the shared SQLiteHelper.
 */
#include "DataTestEnv.h"

#include "SetupBoard.h"
#include "Tsv.h"

#include "ai/xqwlight/Position.h"
#include "ai/xqwlight/XQWLight.h"
#include "data/SQLiteHelper.h"
#include "data/SavedStrings.h"
#include "game/Fen.h"
#include "game/PieceType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

// XQWLight piece code of each UNIQUE_PIECE_TYPE.
constexpr std::uint8_t XQWLIGHT_CODE[14] = {12, 13, 11, 8, 9, 10, 14, 20, 21, 19, 16, 17, 18, 22};

class EnginePosition {
public:
    EnginePosition() : position_(tables()) { position_.Startup(); }

    // Plays a setup move list; false at the first move the engine refuses.
    bool play(const std::string& moves, std::string& fault) {
        // Four digits make one move, so a 16-character list is four moves, and a fault at i = 8
        // names move 3. An empty list plays nothing and succeeds.
        for (std::size_t i = 0; i + 3 < moves.size(); i += 4) {
            const int mv = XQWLight_frame2move(moves[i] - '0', moves[i + 1] - '0',
                                               moves[i + 2] - '0', moves[i + 3] - '0');
            if (!position_.MovesOwnPiece(mv) || !position_.MakeMove(mv)) {
                fault = "move " + std::to_string(i / 4 + 1) + " refused";
                return false;
            }
            // MakeMove has already passed the turn, so Checked() looks at the opponent's general.
            // A setup must stay quiet even where giving check is legal.
            if (position_.Checked()) {
                fault =
                    "move " + std::to_string(i / 4 + 1) + " leaves the mover's opponent in check";
                return false;
            }
        }
        return true;
    }

    bool redToMove() const { return position_.sdPlayer == 0; }

    // The position as rules-grid cells (board row 0 = red's back rank).
    contentdb::Cells cells() const {
        contentdb::Cells out;
        for (int row = 0; row <= 9; ++row) {
            for (int col = 0; col <= 8; ++col) {
                // The engine counts rows from the other end: board row 0 is engine row 9.
                const int code = position_.squares[xqwlight::SquareOf(9 - row, col)];
                const auto* found =
                    std::find(std::begin(XQWLIGHT_CODE), std::end(XQWLIGHT_CODE), code);
                // The index in XQWLIGHT_CODE is the rules-grid code: engine code 12 gives 0 and 22
                // gives 13. Code 0 is an empty square, absent from the table, so it is mapped
                // apart.
                out[row][col] = code == 0 ? EMPTY_GRID : static_cast<int>(found - XQWLIGHT_CODE);
            }
        }
        return out;
    }

private:
    // Filled once, on first use, and shared by all positions, as the presets test builds over ten
    // thousand of them.
    static const xqwlight::ZobristTables& tables() {
        static const xqwlight::ZobristTables filled = [] {
            xqwlight::ZobristTables t;
            t.Fill();
            return t;
        }();
        return filled;
    }
    xqwlight::PositionStruct position_;
};

void openShipped(const datatest::TempDirs& dirs) {
    fs::copy_file(datatest::builtDatabase(), dirs.assets + "/chesspuzzle.db");
    SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
}

// Each setup, replayed on the rules grid and on an XQWLight position side by side, rebuilds
// the puzzle with red to move, the engine accepting every move.
TEST(ContentEngines, PuzzleSetupsKeepTheEngineInStep) {
    datatest::TempDirs dirs;
    openShipped(dirs);
    std::vector<contentdb::TsvRow> rows;
    std::string error;
    ASSERT_TRUE(contentdb::readTsv(
        std::string(RIVERLINE_SOURCE_DIR) + "/content/puzzles.tsv",
        {"id", "fen", "mate_in", "first_move_iccs", "source", "name", "license"}, rows, error));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Puzzle ids follow row order from 1, so row index 0 is puzzle 1.
        const int id = static_cast<int>(i) + 1;
        FenPosition target;
        ASSERT_TRUE(parseFen(rows[i].fields[1], target, error));
        const std::string moves = SQLiteHelper::getInstance()->getPuzzleStr(id);
        EnginePosition engine;
        contentdb::Cells grid = contentdb::startCells();
        ASSERT_TRUE(engine.play(moves, error)) << "puzzle " << id << ": " << error;
        ASSERT_TRUE(contentdb::replaySetup(grid, moves, error)) << "puzzle " << id << ": " << error;
        EXPECT_TRUE(engine.redToMove()) << id;
        EXPECT_EQ(engine.cells(), target.cells) << "puzzle " << id;
        EXPECT_EQ(grid, target.cells) << "puzzle " << id;
    }
}

// Every allowed choice of forgone pieces (at most ten, never both central soldiers), its
// presets concatenated in a shuffled order as the handicap board does, replays on both.
TEST(ContentEngines, EveryAllowedSetOfPresetsKeepsTheEngineInStep) {
    datatest::TempDirs dirs;
    openShipped(dirs);
    std::vector<std::string> codes(std::begin(savedstrings::FORGO_CODES),
                                   std::end(savedstrings::FORGO_CODES));
    std::map<std::string, std::string> presets;
    std::map<std::string, std::pair<int, int>> cellOf;
    const contentdb::Cells start = contentdb::startCells();
    for (const std::string& code : codes) {
        presets[code] = SQLiteHelper::getInstance()->getForgoStr(code);
        contentdb::Cells after = start;
        std::string error;
        ASSERT_TRUE(contentdb::replaySetup(after, presets[code], error)) << code << ": " << error;
        for (int row = 0; row <= 9; ++row) {
            for (int col = 0; col <= 8; ++col) {
                // A preset should change one cell, the one the forgone piece stood on. cellOf
                // keeps a single cell per code, so a preset that disturbed a second one would fail
                // the comparison with expected below.
                if (after[row][col] != start[row][col]) {
                    cellOf[code] = {row, col};
                }
            }
        }
    }
    // The fixed seed gives the same number sequence on each run, so a failing order can be
    // reproduced.
    std::mt19937 random(7);
    int sets = 0;
    // Each bit of set stands for one code: set = 5 chooses codes[0] and codes[2]. Starting at 1
    // leaves out the empty choice.
    for (unsigned set = 1; set < (1u << codes.size()); ++set) {
        std::vector<std::string> chosen;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            if (set >> i & 1) {
                chosen.push_back(codes[i]);
            }
        }
        const bool bothCentral = std::count(chosen.begin(), chosen.end(), "TDD") &&
                                 std::count(chosen.begin(), chosen.end(), "TXX");
        if (chosen.size() > savedstrings::MAX_FORGONE || bothCentral) {
            continue;
        }
        std::shuffle(chosen.begin(), chosen.end(), random);
        std::string setup;
        contentdb::Cells expected = start;
        for (const std::string& code : chosen) {
            setup += presets[code];
            expected[cellOf[code].first][cellOf[code].second] = EMPTY_GRID;
        }
        EnginePosition engine;
        contentdb::Cells grid = start;
        std::string error;
        ASSERT_TRUE(engine.play(setup, error)) << setup << ": " << error;
        ASSERT_TRUE(contentdb::replaySetup(grid, setup, error)) << setup << ": " << error;
        ASSERT_TRUE(engine.redToMove());
        ASSERT_EQ(engine.cells(), expected) << setup;
        ASSERT_EQ(grid, expected) << setup;
        ++sets;
    }
    // Guards the loop itself: a filter that skipped nearly everything would otherwise let the test
    // pass without replaying much.
    EXPECT_GT(sets, 10000);
}

} // namespace
