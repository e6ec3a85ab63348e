/*
 * Tests saved game, handicap and clock strings character by character, and reads and rewrites the
 * clock list. The yes/no checks keep no state and fail at the first length or character that does
 * not fit. The clock functions share one parser, clockNumbers, so a list that isClockList refuses
 * reads as zero clocks in clocksOf and is rebuilt from zeros by withClocks.
 */
#include "data/SavedStrings.h"

#include <algorithm>
#include <set>
#include <vector>

namespace savedstrings {

bool isMoveList(std::string_view text) {
    if (text.size() % 4 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Parity is enough to pick the bound, as both squares of a move are column then row:
        // "0919" passes, "0990" fails at its third digit.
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
    // The length test is needed because isMoveList accepts an empty text: without it a lone "0"
    // would pass.
    return text.size() >= 5 && (text[0] == '0' || text[0] == '1') && isMoveList(text.substr(1));
}

bool isSetupGame(std::string_view text) {
    if (text.empty()) {
        return true;
    }
    const std::size_t first = text.find('|');
    // A missing first bar hands its npos on to `second`, so the one test below covers both bars.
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
    // A third '|' would land in this part, where no position admits it.
    const std::string_view moves = text.substr(second + 1);
    if (moves.empty()) {
        return true;
    }
    // n moves take 5n - 1 characters: "h2e2 h9g7" has 9, and 9 + 1 divides by 5. A trailing space
    // makes it 10 and is refused.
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
    // The multiple of four also keeps text[i + 3] below within the text.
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

namespace {

// The numbers of a clock list; empty for a list that is not one.
std::vector<long> clockNumbers(std::string_view text) {
    std::vector<long> numbers;
    if (text.empty()) {
        return numbers;
    }
    std::size_t at = 0;
    while (true) {
        // Without a further comma, find gives npos and min turns it into the end of the text,
        // which marks the last field.
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string_view field = text.substr(at, comma - at);
        // One bad field discards the whole list: "5,,7", "5," and an eleventh number all give an
        // empty result.
        if (field.empty() || field.size() > 10 || numbers.size() >= kClockSlots) {
            return {};
        }
        long value = 0;
        for (char c : field) {
            if (c < '0' || c > '9') {
                return {};
            }
            value = value * 10 + (c - '0');
        }
        if (value > kMaxClockSeconds) {
            return {};
        }
        numbers.push_back(value);
        if (comma == text.size()) {
            return numbers;
        }
        at = comma + 1;
    }
}

} // namespace

bool isClockList(std::string_view text) {
    // clockNumbers returns an empty list for an empty text and for a bad one, so the empty text is
    // told apart first.
    return text.empty() || !clockNumbers(text).empty();
}

void clocksOf(std::string_view text, int mode, double& left, double& right) {
    const std::vector<long> numbers = clockNumbers(text);
    // Mode 1 reads numbers 2 and 3. A negative mode reads as mode 0, and a slot past the end of
    // the list gives 0.
    const std::size_t slot = std::size_t(std::max(mode, 0)) * 2;
    left = slot < numbers.size() ? double(numbers[slot]) : 0;
    right = slot + 1 < numbers.size() ? double(numbers[slot + 1]) : 0;
}

std::string withClocks(std::string_view text, int mode, double left, double right) {
    std::vector<long> numbers = clockNumbers(text);
    const std::size_t slot = std::size_t(std::clamp(mode, 0, kClockSlots / 2 - 1)) * 2;
    if (numbers.size() < slot + 2) {
        // Pads the modes in between with zeros: an empty text with mode 1 and clocks 30 and 45.7
        // becomes "0,0,30,45".
        numbers.resize(slot + 2, 0);
    }
    const auto whole = [](double seconds) {
        return std::clamp(long(seconds), 0L, kMaxClockSeconds);
    };
    numbers[slot] = whole(left);
    numbers[slot + 1] = whole(right);
    std::string out;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += std::to_string(numbers[i]);
    }
    return out;
}

} // namespace savedstrings
