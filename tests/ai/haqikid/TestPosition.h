#pragma once

#include "ai/haqikid/HaQiKiD.h"
#include "ai/haqikid/State.h"

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

// Sets the HaQiKiD engine up from a xiangqi FEN (red, upper case, is the side that moves
// first and stands on rows 0..4). Returns false when the position cannot be placed.
inline bool setupFen(std::string_view fen) {
    haqikid::Cells cells{};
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
    return haqikid::setupPosition(cells, redToMove);
}

// A fresh engine game with a fixed generator, so that searches repeat exactly.
inline void freshGame(std::uint32_t seed = 7) {
    HaQiKiD_InitEngine();
    HaQiKiD_InitGame();
    HaQiKiD_SetRandomSeed(seed);
}

// The static value the search starts a node with, for the side to move.
inline int staticValue() {
    return haqikid::S.difEval + haqikid::Evaluate(haqikid::S.Side) + 3;
}
