/*
 * Walks the tree of legal moves to a fixed depth and counts its leaves, as one total or split by
 * first move. Both functions recurse inside the move callback on the one shared Rules object, so a
 * deeper level counts on the grid with the moves above it still made.
 */
#include "game/RulesPerft.h"

namespace {

constexpr int other(int color) {
    return color == COLOR_RED ? COLOR_GREEN : COLOR_RED;
}

} // namespace

std::uint64_t perft(Rules& rules, int colorToMove, int depth) {
    if (depth <= 0) {
        return 1;
    }
    // The last level is counted, not walked: 40 legal moves give 40 at once instead of 40 calls
    // that return 1 each.
    if (depth == 1) {
        return static_cast<std::uint64_t>(rules.countLegalMoves(colorToMove));
    }
    std::uint64_t count = 0;
    rules.forEachLegalMove(colorToMove, [&](Rules::Square, Rules::Square) {
        count += perft(rules, other(colorToMove), depth - 1);
    });
    return count;
}

std::vector<DivideEntry> divide(Rules& rules, int colorToMove, int depth) {
    std::vector<DivideEntry> entries;
    if (depth < 1) {
        return entries;
    }
    rules.forEachLegalMove(colorToMove, [&](Rules::Square from, Rules::Square to) {
        const IccsMove move{Rules::colOf(from), Rules::rowOf(from), Rules::colOf(to),
                            Rules::rowOf(to)};
        entries.push_back(DivideEntry{move, perft(rules, other(colorToMove), depth - 1)});
    });
    return entries;
}
