/*
 * Builds, during compilation, the lists of steps each kind of piece may take from each square for
 * either side. listFor applies the board edge, palace, river and pawn rules for one square, and
 * build packs the results one after another, with an index leading to the start of each list. A
 * step of 0 ends a list, so a reader walks it without a length. What depends on other pieces, such
 * as a blocked leg, is left to whoever reads the lists.
 */
#include "ai/haqikid/Directions.h"

namespace haqikid {
namespace {

// block is the offset of the square that must be empty for the step, or 0 when there is none.
struct Step {
    int step;
    int block;
};

constexpr bool inPalace(int row, int col, int sideIndex) {
    const int lowRow = sideIndex == 0 ? 0 : 7;
    return row >= lowRow && row <= lowRow + 2 && col >= 3 && col <= 5;
}

constexpr bool ownHalf(int row, int sideIndex) {
    return sideIndex == 0 ? row <= 4 : row >= 5;
}

// For step 39 this gives 49 / 20 = 2 rows, which leaves -1 column; plain division would give 1 row
// and 19 columns.
constexpr int rowDelta(int step) {
    // Steps are at most two rows and two columns: round to the nearest multiple of 20.
    return (step + (step >= 0 ? 10 : -10)) / 20;
}

// Row and column are checked separately, before callers take the row and column of the target
// itself.
constexpr bool targetOnBoard(int s, int step) {
    const int dr = rowDelta(step);
    const int dc = step - 20 * dr;
    return onBoard(rowOf(s) + dr, colOf(s) + dc);
}

// The lists of one kind and side on square s, in generation order.
constexpr int listFor(int kind, int sideIndex, int s, Step* out) {
    const int row = rowOf(s);
    int n = 0;
    auto add = [&](int step, int block) { out[n++] = {step, block}; };
    constexpr int cycle[4] = {1, 20, -1, -20};
    switch (kind) {
    case CHARIOT:
    case CANNON:
    case KING: {
        bool keep[4] = {};
        int start = 0;
        for (int k = 0; k < 4; ++k) {
            const int t = s + cycle[k];
            keep[k] = targetOnBoard(s, cycle[k]) &&
                      (kind != KING || inPalace(rowOf(t), colOf(t), sideIndex));
        }
        // Start right after a dropped direction, so the list is a run of the cycle.
        for (int k = 0; k < 4; ++k) {
            if (!keep[k] && keep[(k + 1) % 4]) {
                start = (k + 1) % 4;
            }
        }
        for (int k = 0; k < 4; ++k) {
            const int d = (start + k) % 4;
            if (keep[d]) {
                add(cycle[d], 0);
            }
        }
        break;
    }
    case HORSE: {
        // The leg lies one square along the longer part of the jump: 39 is two rows up and one
        // column back, so its leg is 20.
        constexpr Step jumps[8] = {{-39, -20}, {-41, -20}, {-22, -1}, {-18, 1},
                                   {18, -1},   {39, 20},   {41, 20},  {22, 1}};
        for (const Step& j : jumps) {
            if (targetOnBoard(s, j.step)) {
                add(j.step, j.block);
            }
        }
        break;
    }
    case ADVISOR:
        for (int step : {19, 21, -19, -21}) {
            const int t = s + step;
            if (targetOnBoard(s, step) && inPalace(rowOf(t), colOf(t), sideIndex)) {
                add(step, 0);
            }
        }
        break;
    case ELEPHANT:
        // The blocking square is the midpoint, half the step. Testing the target's row keeps the
        // elephant on its own side of the river.
        for (const Step e : {Step{38, 19}, Step{42, 21}, Step{-38, -19}, Step{-42, -21}}) {
            if (targetOnBoard(s, e.step) && ownHalf(rowOf(s + e.step), sideIndex)) {
                add(e.step, e.block);
            }
        }
        break;
    case PAWN: {
        const int forward = sideIndex == 0 ? 20 : -20;
        // Side index 0 has crossed from row 5 on and may then also step sideways. On the last row
        // the forward step falls off the board and is dropped.
        const bool across = !ownHalf(row, sideIndex);
        const int order[3] = {sideIndex == 0 ? 1 : -1, forward, sideIndex == 0 ? -1 : 1};
        for (int step : order) {
            if ((across || step == forward) && targetOnBoard(s, step)) {
                add(step, 0);
            }
        }
        break;
    }
    default:
        break;
    }
    return n;
}

constexpr DirectionTables build() {
    DirectionTables t{};
    int next = 1; // index 0 is an empty list shared by every square off the board
    for (int kind = 0; kind < KINDS; ++kind) {
        for (int side = 0; side < 2; ++side) {
            for (int s = 0; s < SQUARES; ++s) {
                const int index = (2 * kind + side) * SQUARES + s;
                if (!onBoard(rowOf(s), colOf(s))) {
                    t.firstDirTab[index] = 0;
                    continue;
                }
                Step list[8] = {};
                const int n = listFor(kind, side, s, list);
                t.firstDirTab[index] = static_cast<std::uint16_t>(next);
                for (int k = 0; k < n; ++k) {
                    t.steps[next] = static_cast<std::int8_t>(list[k].step);
                    t.block[next] = static_cast<std::int8_t>(list[k].block);
                    ++next;
                }
                // The tables start out zeroed, so skipping one entry leaves the end mark in place,
                // even after an empty list.
                ++next; // the terminating 0
            }
        }
    }
    if (next > DIRECTION_LIST_SIZE) {
        // A throw cannot be evaluated at compile time, so lists that outgrow the table stop the
        // build.
        throw "direction lists overflow";
    }
    return t;
}

} // namespace

// constinit demands compile-time initialisation, so the tables are ready before any start-up code
// runs.
constinit const DirectionTables Directions = build();

} // namespace haqikid
