#include "ai/xqwlight/Notation.h"

#include <cctype>
#include <cstdint>

namespace xqwlight {

int PieceFromFenLetter(char letter) {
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
// Square of an ICCS file and rank, -1 when out of range.
int iccsSquare(char file, char rank) {
    const int col = std::tolower(static_cast<unsigned char>(file)) - 'a';
    const int rankNumber = rank - '0';
    if (col < 0 || col > 8 || rankNumber < 0 || rankNumber > 9) {
        return -1;
    }
    return SquareOf(9 - rankNumber, col);
}
} // namespace

int MoveFromIccs(std::string_view text) {
    if (text.size() != 4) {
        return 0;
    }
    const int src = iccsSquare(text[0], text[1]);
    const int dst = iccsSquare(text[2], text[3]);
    return src < 0 || dst < 0 ? 0 : Move(src, dst);
}

std::string IccsFromMove(int mv) {
    std::string text(4, ' ');
    const int squares[2] = {Src(mv), Dst(mv)};
    for (int k = 0; k < 2; ++k) {
        text[2 * k] = static_cast<char>('a' + FileX(squares[k]) - 3);
        text[2 * k + 1] = static_cast<char>('0' + 9 - (RankY(squares[k]) - 3));
    }
    return text;
}

bool SetupFen(PositionStruct& pos, std::string_view fen) {
    std::uint8_t board[10][9] = {};
    int row = 0;
    int col = 0;
    int kings[2] = {0, 0};
    std::size_t i = 0;
    for (; i < fen.size() && fen[i] != ' '; ++i) {
        const char c = fen[i];
        if (c == '/') {
            if (col != 9 || ++row > 9) {
                return false;
            }
            col = 0;
        } else if (c >= '1' && c <= '9') {
            col += c - '0';
            if (col > 9) {
                return false;
            }
        } else {
            const int pc = PieceFromFenLetter(c);
            if (pc == 0 || col > 8) {
                return false;
            }
            if ((pc & 7) == KIND_KING) {
                ++kings[pc >> 4];
            }
            board[row][col++] = static_cast<std::uint8_t>(pc);
        }
    }
    if (row != 9 || col != 9 || kings[0] > 1 || kings[1] > 1) {
        return false;
    }
    while (i < fen.size() && fen[i] == ' ') {
        ++i;
    }
    int side = 0;
    if (i < fen.size()) {
        const char s = fen[i];
        if (s == 'b' || s == 'B') {
            side = 1;
        } else if (s != 'w' && s != 'W' && s != 'r' && s != 'R') {
            return false;
        }
    }
    pos.Startup(&board[0][0]);
    pos.SetSideToMove(side);
    return true;
}

} // namespace xqwlight
