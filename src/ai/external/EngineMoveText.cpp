/*
 * Converts between an engine's move text and board cells in either rank numbering. Reading takes
 * two squares off the front of the text and accepts the move only when both lie on the board and
 * nothing is left over. Writing applies the same rank offset the other way.
 */
#include "ai/external/EngineMoveText.h"

#include "game/BoardGrid.h"

namespace external {

namespace {

// One square: a file letter then a rank of one or two digits; advances `text`.
std::optional<Cell> parseSquare(std::string_view& text, RankBase base) {
    if (text.size() < 2 || text[0] < 'a' || text[0] > 'i') {
        return std::nullopt;
    }
    const int col = text[0] - 'a';
    std::size_t used = 1;
    int rank = 0;
    // At most two digits are taken, so in "a10a9" the first square is "a10", which is row 9 when
    // ranks count from 1.
    while (used < text.size() && used <= 2 && text[used] >= '0' && text[used] <= '9') {
        rank = rank * 10 + (text[used] - '0');
        ++used;
    }
    // Refuses a letter without digits and a padded rank such as "h02". A lone "0" passes here; it
    // is row 0 in base Zero, but row -1 in base One, which the board check refuses.
    if (used == 1 || (used == 3 && text[1] == '0')) {
        return std::nullopt;
    }
    const int row = base == RankBase::One ? rank - 1 : rank;
    if (!isOnBoard(col, row)) {
        return std::nullopt;
    }
    text.remove_prefix(used);
    return Cell{col, row};
}

} // namespace

std::optional<Move> parseEngineMove(std::string_view text, RankBase base) {
    if (text == "(none)" || text == "0000") {
        return Move::none();
    }
    const std::optional<Cell> from = parseSquare(text, base);
    if (!from) {
        return std::nullopt;
    }
    const std::optional<Cell> to = parseSquare(text, base);
    if (!to || !text.empty()) {
        return std::nullopt;
    }
    return Move{*from, *to};
}

std::string formatEngineMove(const Move& move, RankBase base) {
    if (move.isNone()) {
        return "0000";
    }
    const int offset = base == RankBase::One ? 1 : 0;
    std::string text;
    for (const Cell& cell : {move.from, move.to}) {
        text += static_cast<char>('a' + cell.col);
        text += std::to_string(cell.row + offset);
    }
    return text;
}

} // namespace external
