#include "Commands.h"
#include "HaqikidBridge.h"

#include "ai/haqikid/HaQiKiD.h"
#include "ai/haqikid/State.h"

// Perft with the HaQiKiD engine's own generator and StupidInCheck as the legality filter.
namespace cli {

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
