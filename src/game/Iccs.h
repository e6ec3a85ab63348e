#pragma once

#include <optional>
#include <string>
#include <string_view>

// A move in ICCS coordinates ("h2e2"): files a-i from red's left, ranks 0-9 counted
// from red's back rank. Rows here are board rows with red at the bottom.
struct IccsMove {
    int fromCol, fromRow, toCol, toRow;
};

// Accepts exactly four characters, file letters in either case; nullopt otherwise.
std::optional<IccsMove> parseIccs(std::string_view text);
std::string toIccs(const IccsMove& move);
