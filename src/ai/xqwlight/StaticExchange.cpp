#include "ai/xqwlight/StaticExchange.h"

#include <algorithm>

namespace xqwlight {

namespace {

struct Attacker {
    int square = 0;
    int value = 0;
};

// Keeps the cheaper of the current choice and a piece of side tag `tag` on `from`
// whose kind is one of those allowed.
void Consider(const std::uint8_t* board, int from, int tag, unsigned kinds, Attacker& best) {
    const int pc = board[from];
    if ((pc & tag) == 0 || (kinds & (1u << (pc & 7))) == 0) {
        return;
    }
    const int value = ExchangeValue[pc & 7];
    if (best.square == 0 || value < best.value) {
        best = Attacker{from, value};
    }
}

// The least valuable piece of side sd that can move to sq on this board (pins ignored).
Attacker LeastValuableAttacker(const std::uint8_t* board, int sq, int sd) {
    const int tag = SideTag(sd);
    Attacker best;
    // Pawns: from behind the square, or beside it once they have crossed the river.
    Consider(board, sq - (SquareForward(sq, sd) - sq), tag, 1u << KIND_PAWN, best);
    for (int side : {-1, 1}) {
        if (AwayHalf(sq + side, sd)) {
            Consider(board, sq + side, tag, 1u << KIND_PAWN, best);
        }
    }
    // Advisors, elephants and the king, each on its own points.
    for (int i = 0; i < 4; ++i) {
        if (InPalace[sq]) {
            Consider(board, sq + AdvisorDelta[i], tag, 1u << KIND_ADVISOR, best);
            Consider(board, sq + KingDelta[i], tag, 1u << KIND_KING, best);
        }
        const int eye = sq + AdvisorDelta[i];
        if (HomeHalf(sq, sd) && InBoard[eye] && board[eye] == 0) {
            Consider(board, eye + AdvisorDelta[i], tag, 1u << KIND_ELEPHANT, best);
        }
    }
    // Horses: the leg next to the horse is the square diagonal to the target.
    for (int i = 0; i < 4; ++i) {
        if (board[sq + AdvisorDelta[i]] != 0) {
            continue;
        }
        for (int j = 0; j < 2; ++j) {
            Consider(board, sq + KnightCheckDelta[i][j], tag, 1u << KIND_HORSE, best);
        }
    }
    // Chariots on the first piece of each line, cannons on the second.
    for (int delta : KingDelta) {
        int from = sq + delta;
        while (InBoard[from] && board[from] == 0) {
            from += delta;
        }
        if (!InBoard[from]) {
            continue;
        }
        Consider(board, from, tag, 1u << KIND_CHARIOT, best);
        from += delta;
        while (InBoard[from] && board[from] == 0) {
            from += delta;
        }
        if (InBoard[from]) {
            Consider(board, from, tag, 1u << KIND_CANNON, best);
        }
    }
    return best;
}

} // namespace

int StaticExchange(const PositionStruct& pos, int mv) {
    std::uint8_t board[256];
    std::copy(std::begin(pos.squares), std::end(pos.squares), board);
    const int sq = Dst(mv);
    int gain[40];
    int depth = 0;
    gain[0] = ExchangeValueOf(board[sq]);
    int onSquare = ExchangeValueOf(board[Src(mv)]);
    board[sq] = board[Src(mv)];
    board[Src(mv)] = 0;
    int sd = 1 - pos.sdPlayer;
    while (depth + 1 < 40) {
        const Attacker attacker = LeastValuableAttacker(board, sq, sd);
        if (attacker.square == 0) {
            break;
        }
        ++depth;
        gain[depth] = onSquare - gain[depth - 1];
        if (std::max(-gain[depth - 1], gain[depth]) < 0) {
            break;
        }
        onSquare = attacker.value;
        board[sq] = board[attacker.square];
        board[attacker.square] = 0;
        sd = 1 - sd;
    }
    for (; depth > 0; --depth) {
        gain[depth - 1] = -std::max(-gain[depth - 1], gain[depth]);
    }
    return gain[0];
}

} // namespace xqwlight
