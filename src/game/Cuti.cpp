/*
 * Turns a double into text, measures the distance between two points and swaps two ints.
 */
#include "game/Cuti.h"

#include <cmath>
#include <sstream>

namespace cuti {

std::string doubleToString(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

double getDistance(float x1, float y1, float x2, float y2) {
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    return static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

void swapNumber(int& a, int& b) {
    // The copy keeps a's old value, which the next line overwrites.
    const int t = a;
    a = b;
    b = t;
}

} // namespace cuti
