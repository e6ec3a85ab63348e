// The shipped content replayed on the game's own board: every puzzle setup rebuilds its
// FEN with red to move, and every allowed choice of handicap presets takes off exactly its
// pieces, as the puzzle and handicap boards will replay them.
#include "BoardHarness.h"
#include "ForgoSets.h"

#include "data/SQLiteHelper.h"
#include "data/SavedStrings.h"
#include "game/Fen.h"
#include "game/Piece.h"
#include "game/PieceType.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace {

class ContentReplay : public BoardHarness {
protected:
    void SetUp() override {
        BoardHarness::SetUp();
        SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
        ASSERT_GT(SQLiteHelper::getInstance()->getCount(), 0);
    }

    // A fresh two-player board (engine row = 9 - board row, the setups' frame) with the
    // moves replayed; the position it shows, and whether only red may move.
    FenPosition replay(const std::string& moves, bool& redToMove) {
        if (board) {
            board->getSprite()->removeFromParent();
        }
        makeBoard(MODE_TWO_PLAYER);
        board->parseMoveList(moves);
        const MoveList list = board->getMoveList();
        board->loadMoveList(list);
        const auto& legal = board->getLegalMoves();
        redToMove = !legal.empty() && std::all_of(legal.begin(), legal.end(), [](const auto& e) {
            return e.first->getColor() == COLOR_RED;
        });
        return board->toFenPosition(redToMove);
    }
};

std::vector<std::string> puzzleFens() {
    std::ifstream in(std::string(RIVERLINE_SOURCE_DIR) + "/content/puzzles.tsv");
    std::vector<std::string> fens;
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id, fen;
        std::getline(fields, id, '\t');
        std::getline(fields, fen, '\t');
        fens.push_back(fen);
    }
    return fens;
}

TEST_F(ContentReplay, EveryPuzzleSetupRebuildsItsPositionWithRedToMove) {
    const std::vector<std::string> fens = puzzleFens();
    ASSERT_EQ(static_cast<int>(fens.size()), SQLiteHelper::getInstance()->getCount());
    for (std::size_t i = 0; i < fens.size(); ++i) {
        FenPosition target;
        std::string error;
        ASSERT_TRUE(parseFen(fens[i], target, error)) << error;
        bool redToMove = false;
        const FenPosition shown =
            replay(SQLiteHelper::getInstance()->getPuzzleStr(static_cast<int>(i) + 1), redToMove);
        EXPECT_TRUE(redToMove) << "puzzle " << i + 1;
        EXPECT_EQ(shown.cells, target.cells) << "puzzle " << i + 1 << ": " << toFen(shown);
    }
}

// Every allowed set (at most ten codes, never both central soldiers), its presets in a
// shuffled order, removes exactly the chosen pieces and leaves red to move.
TEST_F(ContentReplay, EveryAllowedSetOfPresetsTakesOffExactlyItsPieces) {
    const std::vector<std::string> codes(std::begin(savedstrings::FORGO_CODES),
                                         std::end(savedstrings::FORGO_CODES));
    std::map<std::string, std::string> presets;
    for (const std::string& code : codes) {
        presets[code] = SQLiteHelper::getInstance()->getForgoStr(code);
        ASSERT_FALSE(presets[code].empty()) << code;
    }
    FenPosition start;
    std::string error;
    ASSERT_TRUE(parseFen(START_FEN, start, error));
    // The cell each preset empties, from replaying it alone.
    std::map<std::string, std::pair<int, int>> cellOf;
    for (const std::string& code : codes) {
        bool redToMove = false;
        const FenPosition after = replay(presets[code], redToMove);
        ASSERT_TRUE(redToMove) << code;
        int changed = 0;
        for (int row = 0; row <= 9; ++row) {
            for (int col = 0; col <= 8; ++col) {
                if (after.cells[row][col] != start.cells[row][col]) {
                    ASSERT_EQ(after.cells[row][col], EMPTY_GRID) << code;
                    cellOf[code] = {row, col};
                    ++changed;
                }
            }
        }
        ASSERT_EQ(changed, 1) << code;
    }
    std::mt19937 random(11);
    int sets = 0;
    contentdb::forEachForgoSet(savedstrings::MAX_FORGONE, [&](unsigned set) {
        if (set == 0) {
            return true;
        }
        std::vector<std::string> chosen;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            if (set >> i & 1) {
                chosen.push_back(codes[i]);
            }
        }
        std::shuffle(chosen.begin(), chosen.end(), random);
        std::string setup;
        FenPosition expected = start;
        for (const std::string& code : chosen) {
            setup += presets[code];
            expected.cells[cellOf[code].first][cellOf[code].second] = EMPTY_GRID;
        }
        bool redToMove = false;
        const FenPosition shown = replay(setup, redToMove);
        EXPECT_TRUE(redToMove) << setup;
        EXPECT_EQ(shown.cells, expected.cells) << setup;
        ++sets;
        return redToMove && shown.cells == expected.cells;
    });
    EXPECT_GT(sets, 10000);
}

} // namespace
