#include "ai/haqikid/Notation.h"

#include <cctype>
#include <cstring>

namespace haqikid {

bool setupFromFen(std::string_view fen) {
    Cells cells{};
    for (auto& row : cells) {
        row.fill(-1);
    }
    int row = 9;
    int col = 0;
    std::size_t i = 0;
    for (; i < fen.size() && fen[i] != ' '; ++i) {
        const char c = fen[i];
        if (c == '/') {
            --row;
            col = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            col += c - '0';
        } else {
            const char* kinds = "kabnrcp"; // king, advisor, elephant, horse, chariot, cannon, pawn
            const char* k = std::strchr(kinds, std::tolower(static_cast<unsigned char>(c)));
            if (k == nullptr || row < 0 || col > 8) {
                return false;
            }
            cells[row][col++] = static_cast<int>(k - kinds) + (std::isupper(c) ? 0 : 7);
        }
    }
    const bool redToMove = !(i + 1 < fen.size() && fen[i + 1] == 'b');
    return setupPosition(cells, redToMove);
}

std::string textOf(Move m) {
    const int f = moveFrom(m);
    const int t = moveTo(m);
    return {static_cast<char>('a' + colOf(f)), static_cast<char>('0' + rowOf(f)),
            static_cast<char>('a' + colOf(t)), static_cast<char>('0' + rowOf(t))};
}

Move moveOfText(const std::string& text) {
    auto valid = [](char letter, char digit) {
        return letter >= 'a' && letter <= 'i' && digit >= '0' && digit <= '9';
    };
    if (text.size() != 4 || !valid(text[0], text[1]) || !valid(text[2], text[3])) {
        return 0;
    }
    return makeMove(squareAt(text[1] - '0', text[0] - 'a'), squareAt(text[3] - '0', text[2] - 'a'));
}

bool isLegal(Move m) {
    // Room above the search's own slots, so a check between searches disturbs nothing.
    Move* mid = &S.moveStack[MOVE_STACK_SIZE - NODE_SLOTS / 2];
    Move* first = mid;
    Move* end = mid;
    if (!generateMoves(S.Side, mid, first, end, false)) {
        return false;
    }
    for (Move* g = first; g < end; ++g) {
        if ((*g & 0xFFFF) != (m & 0xFFFF)) {
            continue;
        }
        return keepsKingSafe(S.Side, m);
    }
    return false;
}

} // namespace haqikid
