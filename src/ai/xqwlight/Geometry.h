#pragma once

#include <array>
#include <cstdint>

// The 16x16 mailbox of the XQWLight position: square = y * 16 + x, playing squares
// x = 3..11, y = 3..12 (row r, column c at y = r + 3, x = c + 3). Margins stay empty,
// so move generation needs no bounds arithmetic, only these lookups.
namespace xqwlight {

// Piece codes: side tag (8 red, 16 black) plus kind.
inline constexpr int RED_TAG = 8;
inline constexpr int BLACK_TAG = 16;
inline constexpr int SideTag(int sd) {
    return 8 + (sd << 3);
}
inline constexpr int OppSideTag(int sd) {
    return 16 - (sd << 3);
}

// Moves: low byte source, next byte destination; 0 is no move.
inline constexpr int Src(int mv) {
    return mv & 255;
}
inline constexpr int Dst(int mv) {
    return mv >> 8;
}
inline constexpr int Move(int src, int dst) {
    return src + (dst << 8);
}

inline constexpr int SquareOf(int row, int col) {
    return ((row + 3) << 4) + col + 3;
}
inline constexpr int RankY(int sq) {
    return sq >> 4;
}
inline constexpr int FileX(int sq) {
    return sq & 15;
}

inline constexpr int SquareFlip(int sq) {
    return 254 - sq;
}
inline constexpr int MirrorSquare(int sq) {
    return (sq & 0xF0) + 14 - (sq & 0x0F);
}
inline constexpr int MirrorMove(int mv) {
    return Move(MirrorSquare(Src(mv)), MirrorSquare(Dst(mv)));
}
inline constexpr int SquareForward(int sq, int sd) {
    return sq - 16 + (sd << 5);
}
inline constexpr bool HomeHalf(int sq, int sd) {
    return (sq & 0x80) != (sd << 7);
}
inline constexpr bool AwayHalf(int sq, int sd) {
    return (sq & 0x80) == (sd << 7);
}
inline constexpr bool SameHalf(int a, int b) {
    return ((a ^ b) & 0x80) == 0;
}
inline constexpr bool SameRank(int a, int b) {
    return ((a ^ b) & 0xF0) == 0;
}
inline constexpr bool SameFile(int a, int b) {
    return ((a ^ b) & 0x0F) == 0;
}

namespace detail {
using SquareTable = std::array<std::uint8_t, 256>;
using SpanTable = std::array<std::int8_t, 512>;

inline constexpr SquareTable makeInBoard() {
    SquareTable t{};
    for (int y = 3; y <= 12; ++y) {
        for (int x = 3; x <= 11; ++x) {
            t[y * 16 + x] = 1;
        }
    }
    return t;
}

inline constexpr SquareTable makeInPalace() {
    SquareTable t{};
    for (int x = 6; x <= 8; ++x) {
        for (int y : {3, 4, 5, 10, 11, 12}) {
            t[y * 16 + x] = 1;
        }
    }
    return t;
}

inline constexpr SpanTable makeLegalSpan() {
    SpanTable t{};
    for (int d : {-16, -1, 1, 16}) {
        t[d + 256] = 1;
    }
    for (int d : {-17, -15, 15, 17}) {
        t[d + 256] = 2;
    }
    for (int d : {-34, -30, 30, 34}) {
        t[d + 256] = 3;
    }
    return t;
}

inline constexpr SpanTable makeKnightLeg() {
    SpanTable t{};
    t[-33 + 256] = -16;
    t[-31 + 256] = -16;
    t[-18 + 256] = -1;
    t[-14 + 256] = 1;
    t[14 + 256] = -1;
    t[18 + 256] = 1;
    t[31 + 256] = 16;
    t[33 + 256] = 16;
    return t;
}
} // namespace detail

inline constexpr detail::SquareTable InBoard = detail::makeInBoard();
inline constexpr detail::SquareTable InPalace = detail::makeInPalace();
// Indexed by dst - src + 256: 1 king step, 2 advisor step, 3 elephant step.
inline constexpr detail::SpanTable LegalSpan = detail::makeLegalSpan();
// Indexed by dst - src + 256: offset of the horse's leg square, 0 when not a horse jump.
inline constexpr detail::SpanTable KnightLeg = detail::makeKnightLeg();

inline constexpr int KingDelta[4] = {-16, -1, 1, 16};
inline constexpr int AdvisorDelta[4] = {-17, -15, 15, 17};
// Horse jumps grouped by the leg in KingDelta order.
inline constexpr int KnightDelta[4][2] = {{-33, -31}, {-18, 14}, {-14, 18}, {31, 33}};
// Horse squares that check a king, grouped by the diagonal leg in AdvisorDelta order.
inline constexpr int KnightCheckDelta[4][2] = {{-33, -18}, {-31, -14}, {14, 31}, {18, 33}};

// The start array, rows 0..9 (black's back rank first), columns 0..8.
inline constexpr std::uint8_t StartBoard[10][9] = {
    {20, 19, 18, 17, 16, 17, 18, 19, 20}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 21, 0, 0, 0, 0, 0, 21, 0},        {22, 0, 22, 0, 22, 0, 22, 0, 22},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},          {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {14, 0, 14, 0, 14, 0, 14, 0, 14},     {0, 13, 0, 0, 0, 0, 0, 13, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},          {12, 11, 10, 9, 8, 9, 10, 11, 12},
};

} // namespace xqwlight
