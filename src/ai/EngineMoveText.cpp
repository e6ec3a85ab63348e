/*
 * Converts between board moves and ICCS text field by field; columns and rows pass unchanged, and
 * unreadable text becomes Move::none().
 */
#include "ai/EngineMoveText.h"

#include "game/Iccs.h"

namespace enginetext {

std::string iccsOf(const Move& move) {
    return toIccs(IccsMove{move.from.col, move.from.row, move.to.col, move.to.row});
}

Move moveOfIccs(std::string_view text) {
    const auto parsed = parseIccs(text);
    if (!parsed) {
        return Move::none();
    }
    return Move{Cell{parsed->fromCol, parsed->fromRow}, Cell{parsed->toCol, parsed->toRow}};
}

} // namespace enginetext
