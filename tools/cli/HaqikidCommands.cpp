#include "Commands.h"
#include "HaqikidBridge.h"

#include "ai/haqikid/HaQiKiD.h"
#include "ai/haqikid/State.h"
#include "game/PieceType.h"

// Perft with the HaQiKiD engine's own generator and StupidInCheck as the legality filter.
namespace cli {

bool toHaqikidCells(const FenPosition& position, haqikid::Cells& cells) {
    // PIECE_TYPE order (chariot, cannon, horse, general, advisor, elephant, soldier) to
    // the engine's kinds.
    constexpr int kindOfType[7] = {haqikid::CHARIOT, haqikid::CANNON,  haqikid::HORSE,
                                   haqikid::KING,    haqikid::ADVISOR, haqikid::ELEPHANT,
                                   haqikid::PAWN};
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 9; ++col) {
            const int cell = position.cells[row][col];
            if (cell == EMPTY_GRID) {
                cells[row][col] = -1;
            } else if (cell >= 0 && cell < EMPTY_GRID) {
                const int side = cell < PIECE_TYPE_COUNT ? 0 : 1;
                cells[row][col] = kindOfType[cell % PIECE_TYPE_COUNT] + haqikid::KINDS * side;
            } else {
                return false;
            }
        }
    }
    return true;
}

std::optional<std::uint64_t> perftHaqikid(const FenPosition& position, int depth) {
    haqikid::Cells cells{};
    if (haqikid::S.initDone == 0) {
        HaQiKiD_InitEngine();
    }
    if (!toHaqikidCells(position, cells) || !haqikid::setupPosition(cells, position.redToMove)) {
        return std::nullopt;
    }
    return haqikid::perft(depth);
}

} // namespace cli
