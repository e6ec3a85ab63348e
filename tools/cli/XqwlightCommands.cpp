/*
 * Carries a FEN position over to XQWLight's own board, and counts move sequences from a position
 * set up that way.
 */
#include "Commands.h"
#include "XqwlightBridge.h"

#include "ai/xqwlight/Perft.h"
#include "ai/xqwlight/Zobrist.h"
#include "game/PieceType.h"

#include <memory>

namespace cli {
namespace {

// Piece code of the XQWLight position for a cell of the game's grid.
int xqwlightPiece(int unique) {
    // Indexed by typeOfUnique, so the order here must follow the game's piece types.
    static constexpr int kinds[PIECE_TYPE_COUNT] = {
        xqwlight::KIND_CHARIOT, xqwlight::KIND_CANNON,   xqwlight::KIND_HORSE, xqwlight::KIND_KING,
        xqwlight::KIND_ADVISOR, xqwlight::KIND_ELEPHANT, xqwlight::KIND_PAWN};
    // Cells outside the piece range become 0, which the king count below takes as empty.
    if (unique < 0 || unique >= EMPTY_GRID) {
        return 0;
    }
    const int tag = colorOfUnique(unique) == COLOR_RED ? xqwlight::RED_TAG : xqwlight::BLACK_TAG;
    return tag + kinds[typeOfUnique(unique)];
}

} // namespace

bool setUpXqwlight(const FenPosition& position, xqwlight::PositionStruct& pos) {
    std::uint8_t board[10][9] = {};
    int kings[2] = {0, 0};
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 9; ++col) {
            const int pc = xqwlightPiece(position.cells[row][col]);
            board[9 - row][col] = static_cast<std::uint8_t>(pc);
            // The low three bits of a code are the kind; pc >> 4 turns the side's tag into an
            // index of kings.
            if (pc != 0 && (pc & 7) == xqwlight::KIND_KING) {
                ++kings[pc >> 4];
            }
        }
    }
    // Checked before Startup, so a refused position leaves pos untouched.
    if (kings[0] > 1 || kings[1] > 1) {
        return false;
    }
    pos.Startup(&board[0][0]);
    pos.SetSideToMove(position.redToMove ? 0 : 1);
    return true;
}

// Counts with the engine's own GenerateMoves and MakeMove.
std::optional<std::uint64_t> perftXqwlight(const FenPosition& position, int depth) {
    // The tables are filled before pos is built from them, and live until the count is done.
    auto tables = std::make_unique<xqwlight::ZobristTables>();
    tables->Fill();
    xqwlight::PositionStruct pos(*tables);
    if (!setUpXqwlight(position, pos)) {
        return std::nullopt;
    }
    return xqwlight::Perft(pos, depth);
}

} // namespace cli
