#pragma once

#include <string>

// Small numeric helpers shared by the game.
namespace cuti {

// The text of a default-formatted output stream (six significant digits; 12 -> "12").
std::string doubleToString(double value);
// Euclidean distance, computed in single precision.
double getDistance(float x1, float y1, float x2, float y2);
void swapNumber(int& a, int& b);

} // namespace cuti
