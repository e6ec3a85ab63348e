#include "data/SavedStrings.h"

#include <algorithm>
#include <set>

namespace savedstrings {

bool isMoveList(std::string_view text) {
    if (text.size() % 4 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char highest = (i % 2 == 0) ? '8' : '9';
        if (c < '0' || c > highest) {
            return false;
        }
    }
    return true;
}

bool isSavedGame(std::string_view text) {
    if (text.empty()) {
        return true;
    }
    return text.size() >= 5 && (text[0] == '0' || text[0] == '1') && isMoveList(text.substr(1));
}

bool isForgoString(std::string_view text) {
    if (text.size() % 4 != 0 || text.size() / 4 > MAX_FORGONE) {
        return false;
    }
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const std::string_view code = text.substr(i, 3);
        if (text[i + 3] != '_' || std::find(std::begin(FORGO_CODES), std::end(FORGO_CODES), code) ==
                                      std::end(FORGO_CODES)) {
            return false;
        }
        if (!seen.insert(code).second) {
            return false;
        }
    }
    return !(seen.count("TDD") && seen.count("TXX"));
}

} // namespace savedstrings
