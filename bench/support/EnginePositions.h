#pragma once

// The positions the engines' benchmarks search: the start and two middlegames, as FEN,
// with the names their runs are labelled by.
namespace benchpositions {

inline constexpr const char* POSITIONS[] = {
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
    "r2akab1r/3n5/4b3n/p1p1pRp1p/9/2P3P2/P3P3c/N2C3C1/4A4/1RBAK1B2 w",
    "1rbaka2R/5r3/6n2/2p1p1p2/4P1bP1/PpC3Bc1/1nPR2P2/2N2AN2/1c2K1p2/2BAC4 w",
};
inline constexpr const char* NAMES[] = {"start", "middlegame1", "middlegame2"};

} // namespace benchpositions
