// The three rule sets on every position riverline-cli accepts: a position that passes the
// placement policy must give the same move counts, two plies deep, under the board's own
// rules, XQWLight's and HaQiKiD's. The input is a FEN when it reads as one; otherwise its
// bytes build a position (see positionFromBytes), so that most mutated inputs still give a
// position worth counting.
#include "FuzzTarget.h"

#include "Commands.h"
#include "game/Fen.h"
#include "game/PieceType.h"
#include "game/PositionPolicy.h"

#include <array>
#include <string>
#include <string_view>

namespace {

struct Cell {
    int row, col;
};

// The cells where a red piece of each kind may stand when the policy asks for it (green's
// are the mirror); empty for kinds that may stand anywhere.
constexpr std::array<Cell, 9> PALACE = {
    {{0, 3}, {0, 4}, {0, 5}, {1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {2, 5}}};
constexpr std::array<Cell, 5> ADVISOR_POINTS = {{{0, 3}, {0, 5}, {1, 4}, {2, 3}, {2, 5}}};
constexpr std::array<Cell, 7> ELEPHANT_POINTS = {
    {{0, 2}, {0, 6}, {2, 0}, {2, 4}, {2, 8}, {4, 2}, {4, 6}}};
// How many pieces of each kind (PIECE_TYPE order) a side has at the start.
constexpr std::array<int, PIECE_TYPE_COUNT> MOST = {2, 2, 2, 1, 2, 2, 5};

template <std::size_t N> Cell pickCell(const std::array<Cell, N>& cells, int byte, bool red) {
    const Cell cell = cells[byte % N];
    return red ? cell : Cell{9 - cell.row, cell.col};
}

// Byte 0 and 1: the red and the green general's cells in their palaces; byte 2, low bit:
// the side to move; then each pair of bytes adds one piece (kind and side from the first,
// cell from the second; advisors and elephants on their points) where the cell is empty
// and the side has not yet used up that kind.
FenPosition positionFromBytes(const uint8_t* data, size_t size) {
    FenPosition position{};
    for (auto& row : position.cells) {
        row.fill(EMPTY_GRID);
    }
    auto byte = [&](size_t i) { return i < size ? static_cast<int>(data[i]) : 0; };
    const Cell red = pickCell(PALACE, byte(0), true);
    const Cell green = pickCell(PALACE, byte(1), false);
    position.cells[red.row][red.col] = RED_TUONG;
    position.cells[green.row][green.col] = GREEN_TUONG;
    position.redToMove = (byte(2) & 1) == 0;
    std::array<std::array<int, PIECE_TYPE_COUNT>, 2> used{};
    for (size_t i = 3; i + 1 < size; i += 2) {
        const int kind = byte(i) % PIECE_TYPE_COUNT;
        const bool isRed = (byte(i) / PIECE_TYPE_COUNT) % 2 == 0;
        if (kind == PIECE_TUONG || used[isRed][kind] == MOST[kind]) {
            continue;
        }
        Cell cell{(byte(i + 1) / 9) % 10, byte(i + 1) % 9};
        if (kind == PIECE_XI) {
            cell = pickCell(ADVISOR_POINTS, byte(i + 1), isRed);
        } else if (kind == PIECE_BO) {
            cell = pickCell(ELEPHANT_POINTS, byte(i + 1), isRed);
        }
        int& target = position.cells[cell.row][cell.col];
        if (target == EMPTY_GRID) {
            target = kind + (isRed ? 0 : PIECE_TYPE_COUNT);
            ++used[isRed][kind];
        }
    }
    return position;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FenPosition position{};
    std::string error;
    if (!parseFen(text, position, error)) {
        position = positionFromBytes(data, size);
    }
    if (!checkPlayable(position, error)) {
        return 0;
    }
    for (int depth = 1; depth <= 2; ++depth) {
        const auto board = cli::perftBoard(position, depth);
        const auto xqwlight = cli::perftXqwlight(position, depth);
        const auto haqikid = cli::perftHaqikid(position, depth);
        fuzzCheck(board && xqwlight && haqikid, "every rule set takes a playable position");
        fuzzCheck(*board == *xqwlight, "the board's rules and XQWLight's agree");
        fuzzCheck(*board == *haqikid, "the board's rules and HaQiKiD's agree");
    }
    return 0;
}
