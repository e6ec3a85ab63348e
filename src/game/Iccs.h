#pragma once

#include "game/Move.h"

#include <optional>
#include <string>
#include <string_view>

// A move in ICCS coordinates ("h2e2"): files a-i from red's left, ranks 0-9 counted
// from red's back rank. Rows here are board rows with red at the bottom, so an ICCS move
// is the game's Move spelt out field by field.
struct IccsMove {
    int fromCol, fromRow, toCol, toRow;

    constexpr Move toMove() const { return Move{{fromCol, fromRow}, {toCol, toRow}}; }
};

// Accepts exactly four characters, file letters in either case; nullopt otherwise. This is
// the one ICCS reader: the game, the tools and both engines' bridges read moves with it.
std::optional<IccsMove> parseIccs(std::string_view text);
std::optional<Move> parseIccsMove(std::string_view text);
std::string toIccs(const IccsMove& move);
std::string toIccs(const Move& move);
