/*
 * Translates text into the engine's squares, moves and piece codes and back, leaving the parsing
 * of whole FEN and ICCS strings to the game's own readers. The engine numbers rows from the
 * opposite end of the board to the game, so each square conversion flips the row with 9 - row.
 */
#include "ai/xqwlight/Notation.h"

#include "game/Fen.h"
#include "game/Iccs.h"
#include "game/PieceType.h"

#include <cctype>
#include <cstdint>
#include <optional>

namespace xqwlight {

int PieceFromFenLetter(char letter) {
    // Case gives the side and the letter the kind, so 'n' and 'h' both give BLACK_TAG +
    // KIND_HORSE.
    const int tag = std::isupper(static_cast<unsigned char>(letter)) ? RED_TAG : BLACK_TAG;
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'K':
        return tag + KIND_KING;
    case 'A':
        return tag + KIND_ADVISOR;
    case 'B':
    case 'E':
        return tag + KIND_ELEPHANT;
    case 'N':
    case 'H':
        return tag + KIND_HORSE;
    case 'R':
        return tag + KIND_CHARIOT;
    case 'C':
        return tag + KIND_CANNON;
    case 'P':
        return tag + KIND_PAWN;
    default:
        return 0;
    }
}

namespace {

// The engine's kind of each PIECE_TYPE (chariot, cannon, horse, general, advisor,
// elephant, soldier).
constexpr int KIND_OF_TYPE[PIECE_TYPE_COUNT] = {KIND_CHARIOT, KIND_CANNON,   KIND_HORSE, KIND_KING,
                                                KIND_ADVISOR, KIND_ELEPHANT, KIND_PAWN};

int squareOfCell(int col, int boardRow) {
    return SquareOf(9 - boardRow, col);
}

} // namespace

int MoveFromIccs(std::string_view text) {
    const std::optional<::Move> move = parseIccsMove(text);
    if (!move) {
        return 0;
    }
    return xqwlight::Move(squareOfCell(move->from.col, move->from.row),
                          squareOfCell(move->to.col, move->to.row));
}

std::string IccsFromMove(int mv) {
    const int squares[2] = {Src(mv), Dst(mv)};
    Cell cells[2];
    for (int k = 0; k < 2; ++k) {
        // The playing area starts at file 3 and rank 3 of the 16-wide board: FileX 10 and RankY 5
        // give column 7 and row 9 - 2 = 7.
        cells[k] = Cell{FileX(squares[k]) - 3, 9 - (RankY(squares[k]) - 3)};
    }
    return toIccs(::Move{cells[0], cells[1]});
}

bool SetupFen(PositionStruct& pos, std::string_view fen) {
    FenPosition position;
    std::string error;
    if (!parseFen(fen, position, error)) {
        return false;
    }
    std::uint8_t board[10][9] = {};
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 9; ++col) {
            const int cell = position.cells[row][col];
            if (cell == EMPTY_GRID) {
                continue;
            }
            const int tag = colorOfUnique(cell) == COLOR_RED ? RED_TAG : BLACK_TAG;
            board[9 - row][col] = static_cast<std::uint8_t>(tag + KIND_OF_TYPE[typeOfUnique(cell)]);
        }
    }
    // Startup puts side 0 on move and logs that position, so the side must be set after it;
    // setting it first would be lost.
    pos.Startup(&board[0][0]);
    pos.SetSideToMove(position.redToMove ? 0 : 1);
    return true;
}

} // namespace xqwlight
