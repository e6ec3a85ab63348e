/*
 * Refines the position's static value with piece mobility, missing defenders and exposure to an
 * open cannon. One pass over the board fills a tally for each side, and a second step turns the
 * tallies into scores. It must wait for the full pass, because a side's missing defenders are
 * weighed by the other side's attackers.
 */
#include "ai/xqwlight/TimedEvaluation.h"

namespace xqwlight {

namespace {
// Weights in the evaluation's units (a chariot about 210, a pawn 10 to 40).
constexpr int CHARIOT_SQUARE = 2;
constexpr int HORSE_JUMP = 4;
constexpr int CANNON_SQUARE = 1;
constexpr int MISSING_ADVISOR = 3; // times the opponent's attack weight
constexpr int MISSING_ELEPHANT = 2;
constexpr int OPEN_CANNON = 40;

struct SideTally {
    int mobility = 0;
    int advisors = 0;
    int elephants = 0;
    int attack = 0; // 2 a chariot, 1 a horse or a cannon
};

// Counts the empty squares along the four lines, plus the first piece on each when it is an enemy
// that could be taken.
int SlidingSquares(const std::uint8_t* squares, int sq, int own) {
    int count = 0;
    for (int delta : KingDelta) {
        int to = sq + delta;
        while (InBoard[to] && squares[to] == 0) {
            ++count;
            to += delta;
        }
        if (InBoard[to] && (squares[to] & own) == 0) {
            ++count;
        }
    }
    return count;
}

// Quiet moves only: captures over a screen are not counted.
int CannonSquares(const std::uint8_t* squares, int sq) {
    int count = 0;
    for (int delta : KingDelta) {
        int to = sq + delta;
        while (InBoard[to] && squares[to] == 0) {
            ++count;
            to += delta;
        }
    }
    return count;
}

int HorseJumps(const std::uint8_t* squares, int sq, int own) {
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        // A piece on the adjacent square blocks the horse's leg and costs both jumps in that
        // direction.
        if (squares[sq + KingDelta[i]] != 0) {
            continue;
        }
        for (int j = 0; j < 2; ++j) {
            const int to = sq + KnightDelta[i][j];
            if (InBoard[to] && (squares[to] & own) == 0) {
                ++count;
            }
        }
    }
    return count;
}

// An opposing cannon on the general's file, toward the opponent, with nothing between.
bool FacesOpenCannon(const std::uint8_t* squares, int king, int sd) {
    // Red looks toward lower rows, black toward higher ones; a row is 16 squares.
    const int delta = sd == 0 ? -16 : 16;
    int sq = king + delta;
    while (InBoard[sq] && squares[sq] == 0) {
        sq += delta;
    }
    return InBoard[sq] && squares[sq] == OppSideTag(sd) + KIND_CANNON;
}
} // namespace

int TimedEvaluation(const PositionStruct& pos) {
    const std::uint8_t* squares = pos.squares;
    SideTally side[2];
    int kings[2] = {0, 0};
    // The 10 by 9 board sits at rows 3 to 12 and columns 3 to 11 of the mailbox.
    for (int y = 3; y <= 12; ++y) {
        for (int x = 3; x <= 11; ++x) {
            const int sq = y * 16 + x;
            const int pc = squares[sq];
            if (pc == 0) {
                continue;
            }
            // Red codes are below 16 and black ones start there, so a chariot is 12 >> 4 = 0 or 20
            // >> 4 = 1, and 4 in the low three bits either way.
            const int sd = pc >> 4;
            const int own = SideTag(sd);
            SideTally& t = side[sd];
            switch (pc & 7) {
            case KIND_KING:
                kings[sd] = sq;
                break;
            case KIND_ADVISOR:
                ++t.advisors;
                break;
            case KIND_ELEPHANT:
                ++t.elephants;
                break;
            case KIND_HORSE:
                t.mobility += HORSE_JUMP * HorseJumps(squares, sq, own);
                t.attack += 1;
                break;
            case KIND_CHARIOT:
                t.mobility += CHARIOT_SQUARE * SlidingSquares(squares, sq, own);
                t.attack += 2;
                break;
            case KIND_CANNON:
                t.mobility += CANNON_SQUARE * CannonSquares(squares, sq);
                t.attack += 1;
                break;
            default:
                break;
            }
        }
    }
    int score[2];
    for (int sd = 0; sd < 2; ++sd) {
        const SideTally& t = side[sd];
        const int threat = side[1 - sd].attack;
        // Against two chariots and a horse the threat is 5, so one missing advisor costs 3*5*1=15
        // and one missing elephant 10. The penalty fades as the attackers are traded off.
        score[sd] = t.mobility - MISSING_ADVISOR * threat * (2 - t.advisors) -
                    MISSING_ELEPHANT * threat * (2 - t.elephants);
        // 0 means the scan found no king, so there is no file to look along.
        if (kings[sd] != 0 && FacesOpenCannon(squares, kings[sd], sd)) {
            score[sd] -= OPEN_CANNON;
        }
    }
    const int sd = pos.sdPlayer;
    // The difference is taken from the mover's view to match StaticValue, which already includes
    // the tempo bonus.
    return pos.StaticValue() + score[sd] - score[1 - sd];
}

} // namespace xqwlight
