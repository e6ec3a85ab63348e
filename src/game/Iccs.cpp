/*
 * Converts moves between four-character ICCS text and column and row numbers; the Move versions go
 * through IccsMove, so the format is handled in one place.
 */
#include "game/Iccs.h"

#include <cctype>

std::optional<IccsMove> parseIccs(std::string_view text) {
    if (text.size() != 4) {
        return std::nullopt;
    }
    int values[4];
    for (int i = 0; i < 4; ++i) {
        // std::tolower is undefined for negative values, which a plain char may hold.
        const int ch = std::tolower(static_cast<unsigned char>(text[i]));
        // Even places are files, odd ones ranks: "h2e2" gives 7, 2, 4, 2.
        if (i % 2 == 0) {
            if (ch < 'a' || ch > 'i') {
                return std::nullopt;
            }
            values[i] = ch - 'a';
        } else {
            if (ch < '0' || ch > '9') {
                return std::nullopt;
            }
            values[i] = ch - '0';
        }
    }
    return IccsMove{values[0], values[1], values[2], values[3]};
}

std::string toIccs(const IccsMove& move) {
    // Nothing is checked: columns must be 0-8 and rows 0-9, so test for Move::none() first.
    return {static_cast<char>('a' + move.fromCol), static_cast<char>('0' + move.fromRow),
            static_cast<char>('a' + move.toCol), static_cast<char>('0' + move.toRow)};
}

std::optional<Move> parseIccsMove(std::string_view text) {
    const std::optional<IccsMove> move = parseIccs(text);
    if (!move) {
        return std::nullopt;
    }
    return move->toMove();
}

std::string toIccs(const Move& move) {
    return toIccs(IccsMove{move.from.col, move.from.row, move.to.col, move.to.row});
}
