#pragma once

#include <array>
#include <cstdint>

// Constant geometry and value tables of the HaQiKiD engine.
//
// Squares are s = 20 * row + column (row 0 is the back rank of the side that moves first,
// side 16; row 9 that of side 32). The board array holds square s at index BOARD_OFFSET + s
// inside rows of 20 bytes; every byte that is not a playing square is the guard, so every
// walk and every horse jump stops at the edge without arithmetic.
namespace haqikid {

inline constexpr int BOARD_SIZE = 273;
inline constexpr int BOARD_OFFSET = 42;
inline constexpr std::uint8_t GUARD = 48;
inline constexpr int SQUARES = 200; // 10 rows of 20; columns 9..19 are never playing squares
inline constexpr std::uint8_t CAPTURED = 255;

inline constexpr int SIDE_FIRST = 16;  // the side that moves first in the game
inline constexpr int SIDE_SECOND = 32; // the other side

// Piece kinds, in the order of the shared piece-square tables.
enum Kind : int {
    KING = 0,
    ADVISOR = 1,
    ELEPHANT = 2,
    HORSE = 3,
    CHARIOT = 4,
    CANNON = 5,
    PAWN = 6,
};
inline constexpr int KINDS = 7;

constexpr int rowOf(int s) {
    return s / 20;
}
constexpr int colOf(int s) {
    return s % 20;
}
constexpr int squareAt(int row, int col) {
    return 20 * row + col;
}
constexpr bool onBoard(int row, int col) {
    return row >= 0 && row <= 9 && col >= 0 && col <= 8;
}

// Kind of a piece number by its offset within the side: 0 king, 1-2 chariots, 3-4 cannons,
// 5-6 horses, 7-8 advisors, 9-10 elephants, 11-15 pawns. Offsets 0..6 are the strong pieces.
inline constexpr std::array<std::uint8_t, 16> KindOfOffset = {
    KING,    CHARIOT,  CHARIOT,  CANNON, CANNON, HORSE, HORSE, ADVISOR,
    ADVISOR, ELEPHANT, ELEPHANT, PAWN,   PAWN,   PAWN,  PAWN,  PAWN};
constexpr int kindOf(int piece) {
    return KindOfOffset[piece & 15];
}
constexpr bool isStrong(int piece) {
    return (piece & 15) < 7;
}

// First piece offset of each kind and how many slots it has.
inline constexpr std::array<std::uint8_t, KINDS> FirstOffsetOfKind = {0, 7, 9, 5, 1, 3, 11};
inline constexpr std::array<std::uint8_t, KINDS> SlotsOfKind = {1, 2, 2, 2, 2, 2, 5};

// code[piece]: 15 chariots, 79 cannons, 16 horses, 0 otherwise; marks the attackers.
inline constexpr std::array<std::uint8_t, 48> code = [] {
    std::array<std::uint8_t, 48> table{};
    for (int p = 16; p < 48; ++p) {
        const int kind = kindOf(p);
        table[p] = kind == CHARIOT ? 15 : kind == CANNON ? 79 : kind == HORSE ? 16 : 0;
    }
    return table;
}();

// mval[piece]: what the piece adds to the packed material index. The low half counts side
// 16's attackers against side 32's defenders, the high half the reverse.
inline constexpr std::array<std::uint32_t, 48> mval = [] {
    std::array<std::uint32_t, 48> table{};
    constexpr std::array<std::uint32_t, KINDS> attacker = {0, 0, 0, 9, 81, 27, 243};
    constexpr std::array<std::uint32_t, KINDS> defender = {0, 3, 1, 0, 0, 0, 0};
    for (int p = 16; p < 48; ++p) {
        const int kind = kindOf(p);
        const std::uint32_t own = p < 32 ? 1 : 65536;   // the half where this side attacks
        const std::uint32_t other = p < 32 ? 65536 : 1; // the half where it defends
        table[p] = attacker[kind] * own + defender[kind] * other;
    }
    return table;
}();
inline constexpr std::uint32_t START_MATERIAL_INDEX = 0x05B105B1;

// materialTable[E + 3A + 9H + 27C + 81R + 243P]: the worth of the attackers R, C, H, P of
// one side against the defenders A, E of the other.
inline constexpr int MATERIAL_TABLE_SIZE = 1460;
constexpr int materialValue(int R, int C, int H, int P, int A, int E) {
    const int x = 20 - P - 2 * (R + C + H) - (A + E);
    const int y = 13 - P - 2 * R - C - H;
    return 10 * R + 5 * P + C * (10 - x * x / 10) + (A + E) * (y * y / 10 - 5);
}
inline constexpr std::array<std::int8_t, MATERIAL_TABLE_SIZE> materialTable = [] {
    std::array<std::int8_t, MATERIAL_TABLE_SIZE> table{};
    for (int R = 0; R <= 2; ++R)
        for (int C = 0; C <= 2; ++C)
            for (int H = 0; H <= 2; ++H)
                for (int P = 0; P <= 5; ++P)
                    for (int A = 0; A <= 2; ++A)
                        for (int E = 0; E <= 2; ++E) {
                            const int v = materialValue(R, C, H, P, A, E);
                            // A constant expression: a value outside a byte stops the build.
                            if (v < -128 || v > 127)
                                throw "material value out of range";
                            table[E + 3 * A + 9 * H + 27 * C + 81 * R + 243 * P] =
                                static_cast<std::int8_t>(v);
                        }
    return table;
}();

// Square relations, indexed by d + RELATION_OFFSET with d = target - source.
inline constexpr int RELATION_OFFSET = 189;
inline constexpr int RELATION_SIZE = 379;
enum Relation : std::uint8_t {
    COLUMN_DOWN = 1, // same column, d < 0
    COLUMN_UP = 2,   // same column, d > 0
    ROW_RIGHT = 4,   // same row, d > 0
    ROW_LEFT = 8,    // same row, d < 0
    LINE = 15,
    HORSE_JUMP = 16,
    DIAGONAL = 32,
};
struct RelationTables {
    std::array<std::uint8_t, RELATION_SIZE> captCode{};
    std::array<std::int8_t, RELATION_SIZE> deltaVec{}; // unit step towards the target
    std::array<std::int8_t, RELATION_SIZE> horseLeg{}; // for a jump: leg offset from source
};
inline constexpr RelationTables Relations = [] {
    RelationTables r{};
    for (int d = -189; d <= 189; ++d) {
        const int i = d + RELATION_OFFSET;
        if (d != 0 && d % 20 == 0) {
            r.captCode[i] = d < 0 ? COLUMN_DOWN : COLUMN_UP;
            r.deltaVec[i] = d < 0 ? -20 : 20;
        } else if (d != 0 && d >= -8 && d <= 8) {
            r.captCode[i] = d < 0 ? ROW_LEFT : ROW_RIGHT;
            r.deltaVec[i] = d < 0 ? -1 : 1;
        }
    }
    constexpr std::array<std::array<int, 2>, 8> jumps = {
        {{-39, -20}, {-41, -20}, {-22, -1}, {-18, 1}, {18, -1}, {39, 20}, {41, 20}, {22, 1}}};
    for (const auto& [d, leg] : jumps) {
        r.captCode[d + RELATION_OFFSET] = HORSE_JUMP;
        r.horseLeg[d + RELATION_OFFSET] = static_cast<std::int8_t>(leg);
    }
    for (int d : {-21, -19, 19, 21})
        r.captCode[d + RELATION_OFFSET] = DIAGONAL;
    return r;
}();

// For a diagonal neighbour n = k + d of square k: the two squares (offsets from k) from
// which a horse would jump to k using n as its leg.
constexpr std::array<int, 2> horsesThroughLeg(int d) {
    switch (d) {
    case 21:
        return {22, 41};
    case -21:
        return {-22, -41};
    case 19:
        return {18, 39};
    default:
        return {-18, -39}; // -19
    }
}

} // namespace haqikid
