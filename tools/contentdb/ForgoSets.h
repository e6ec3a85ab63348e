#pragma once

#include "data/SavedStrings.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <string_view>

namespace contentdb {

// The choices of forgone pieces, as bit sets over savedstrings::FORGO_CODES (bit i is
// FORGO_CODES[i]): every set of at most `limit` codes without both central soldiers, the
// empty set first, in increasing order. visit(set) returns false to stop the walk; the
// result is false when it stopped.
template <class Visit> bool forEachForgoSet(int limit, Visit&& visit) {
    constexpr auto begin = std::begin(savedstrings::FORGO_CODES);
    constexpr auto end = std::end(savedstrings::FORGO_CODES);
    const unsigned count = static_cast<unsigned>(end - begin);
    const unsigned red = static_cast<unsigned>(std::find(begin, end, "TDD") - begin);
    const unsigned green = static_cast<unsigned>(std::find(begin, end, "TXX") - begin);
    for (unsigned set = 0; set < (1u << count); ++set) {
        if (std::popcount(set) > limit || ((set >> red & 1) && (set >> green & 1))) {
            continue;
        }
        if (!visit(set)) {
            return false;
        }
    }
    return true;
}

} // namespace contentdb
