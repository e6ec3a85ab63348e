#pragma once

#include <optional>
#include <string_view>

// The four ways a move is written in a record or a move list.
namespace notation {

enum class Notation {
    Iccs,       // coordinates: h2e2 (also H2-E2 when read)
    Wxf,        // the World Xiangqi Federation's letters: C2.5, H8+7, R1-1
    Chinese,    // 炮二平五, 马８进７
    Vietnamese, // P2-5, M8.7, X1/1
};

inline constexpr Notation ALL_NOTATIONS[] = {Notation::Iccs, Notation::Wxf, Notation::Chinese,
                                             Notation::Vietnamese};

// The lower-case name used on command lines and in settings: "iccs", "wxf", "chinese",
// "vietnamese".
std::string_view nameOf(Notation notation);
// The value of a record's Format tag: "ICCS", "WXF", "Chinese", "Vietnamese".
std::string_view formatTagOf(Notation notation);
// Either name, in any case; nullopt for anything else.
std::optional<Notation> notationNamed(std::string_view name);

} // namespace notation
