/*
 * Maps each notation to its two fixed spellings, and a spelling back to its notation.
 */
#include "notation/Notation.h"

#include <cctype>

namespace notation {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, so a char must pass
        // through unsigned char first.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string_view nameOf(Notation notation) {
    switch (notation) {
    case Notation::Iccs:
        return "iccs";
    case Notation::Wxf:
        return "wxf";
    case Notation::Chinese:
        return "chinese";
    case Notation::Vietnamese:
        return "vietnamese";
    }
    return "iccs";
}

std::string_view formatTagOf(Notation notation) {
    switch (notation) {
    case Notation::Iccs:
        return "ICCS";
    case Notation::Wxf:
        return "WXF";
    case Notation::Chinese:
        return "Chinese";
    case Notation::Vietnamese:
        return "Vietnamese";
    }
    return "ICCS";
}

std::optional<Notation> notationNamed(std::string_view name) {
    for (Notation notation : ALL_NOTATIONS) {
        // One comparison covers both spellings, because each Format tag differs from the
        // lower-case name only in case. A notation whose tag differed otherwise would need a
        // second comparison with formatTagOf.
        if (sameIgnoringCase(name, nameOf(notation))) {
            return notation;
        }
    }
    return std::nullopt;
}

} // namespace notation
