/*
 * Converts between text and the engine's own forms: a FEN into cells for setupPosition, and ICCS
 * moves in both directions. The legality check generates the moves of S.Side, looks for the given
 * one and tries it on the board, so its answer holds only for the position now in S.
 */
#include "ai/haqikid/Notation.h"

#include "game/Fen.h"
#include "game/Iccs.h"
#include "game/PieceType.h"

#include <optional>

namespace haqikid {

namespace {

// The engine's kind of each PIECE_TYPE: its kinds run king, advisor, elephant, horse,
// chariot, cannon, pawn.
constexpr int KIND_OF_TYPE[PIECE_TYPE_COUNT] = {4, 5, 3, 0, 1, 2, 6};
constexpr int SIDE_KINDS = 7;

} // namespace

bool setupFromFen(std::string_view fen) {
    FenPosition position;
    std::string error;
    if (!parseFen(fen, position, error)) {
        return false;
    }
    Cells cells{};
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 9; ++col) {
            // The code is the bare kind for red and kind + 7 otherwise: a red cannon is 5, a black
            // one 5 + 7 = 12.
            const int cell = position.cells[row][col];
            cells[row][col] = cell == EMPTY_GRID
                                  ? -1
                                  : KIND_OF_TYPE[typeOfUnique(cell)] +
                                        (colorOfUnique(cell) == COLOR_RED ? 0 : SIDE_KINDS);
        }
    }
    return setupPosition(cells, position.redToMove);
}

std::string textOf(Move m) {
    const int f = moveFrom(m);
    const int t = moveTo(m);
    return toIccs(::Move{Cell{colOf(f), rowOf(f)}, Cell{colOf(t), rowOf(t)}});
}

Move moveOfText(const std::string& text) {
    const std::optional<::Move> move = parseIccsMove(text);
    if (!move) {
        return 0;
    }
    return makeMove(squareAt(move->from.row, move->from.col), squareAt(move->to.row, move->to.col));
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
        // The generator keeps a sort key in the top byte, so only the from and to bytes are
        // compared.
        if ((*g & 0xFFFF) != (m & 0xFFFF)) {
            continue;
        }
        return keepsKingSafe(S.Side, m);
    }
    return false;
}

} // namespace haqikid
