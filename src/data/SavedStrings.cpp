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

bool isSetupGame(std::string_view text) {
    if (text.empty()) {
        return true;
    }
    const std::size_t first = text.find('|');
    const std::size_t second = first == std::string_view::npos ? first : text.find('|', first + 1);
    if (second == std::string_view::npos) {
        return false;
    }
    const std::string_view players = text.substr(0, first);
    if (players != "red" && players != "black" && players != "two") {
        return false;
    }
    const std::string_view fen = text.substr(first + 1, second - first - 1);
    constexpr std::string_view FEN_CHARACTERS = "0123456789/ -wbKABNRCPEHkabnrcpeh";
    if (fen.empty() || fen.find_first_not_of(FEN_CHARACTERS) != std::string_view::npos) {
        return false;
    }
    const std::string_view moves = text.substr(second + 1);
    if (moves.empty()) {
        return true;
    }
    if ((moves.size() + 1) % 5 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const char c = moves[i];
        switch (i % 5) {
        case 0:
        case 2:
            if (c < 'a' || c > 'i') {
                return false;
            }
            break;
        case 1:
        case 3:
            if (c < '0' || c > '9') {
                return false;
            }
            break;
        default:
            if (c != ' ') {
                return false;
            }
            break;
        }
    }
    return true;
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
