#pragma once

// What the robot's tests with both real engines share: the engines, their names, and a
// quiet middlegame to search.
#include "ai/AIRobot.h"

namespace robottest {

using Kind = AIRobot::EngineKind;

inline constexpr Kind kEngines[] = {Kind::XQWLight, Kind::HaQiKiD};

inline const char* nameOf(Kind kind) {
    return kind == Kind::HaQiKiD ? "HaQiKiD" : "XQWLight";
}

// A quiet middlegame (twelve plies of an opening), red to move.
inline constexpr const char* MIDDLEGAME =
    "1rbakab2/9/2n1c1nc1/p1p3p1p/6p2/2P6/P3P1P1P/1CN1C1N2/9/1RBAKAB1R w";

} // namespace robottest
