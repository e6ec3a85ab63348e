/*
 * Turns the text of time controls into numbers, and those into the soft and hard limits of one
 * search. The setters parse all their input before touching a field, so a refused command leaves
 * the old control in force. A move time takes precedence over the clock until a level is accepted.
 */
#include "XboardClock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace cli {
namespace {

constexpr double MAX_SECONDS = 1'000'000; // about eleven days

// A finite, non-negative decimal number, clamped; false otherwise.
bool parseSeconds(const std::string& text, double& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "5x" fails the end check; it also
    // reads "inf" and "nan", which isfinite refuses.
    if (end != text.c_str() + text.size() || !std::isfinite(v) || v < 0) {
        return false;
    }
    value = std::min(v, MAX_SECONDS);
    return true;
}

} // namespace

bool XboardClock::setLevel(const std::string& mps, const std::string& base,
                           const std::string& inc) {
    double moves = 0, minutes = 0, seconds = 0, increment = 0;
    const std::size_t colon = base.find(':');
    if (!parseSeconds(mps, moves) || moves != std::floor(moves) || moves > 10'000 ||
        !parseSeconds(base.substr(0, colon), minutes) ||
        (colon != std::string::npos && !parseSeconds(base.substr(colon + 1), seconds)) ||
        !parseSeconds(inc, increment)) {
        return false;
    }
    movesPerSession_ = static_cast<int>(moves);
    baseMs_ = static_cast<long long>((std::min(minutes * 60, MAX_SECONDS) + seconds) * 1000);
    incMs_ = static_cast<long long>(increment * 1000);
    moveMs_ = 0;
    leftMs_ = baseMs_;
    engineMoves_ = 0;
    return true;
}

bool XboardClock::setMoveTime(const std::string& seconds) {
    double value = 0;
    if (!parseSeconds(seconds, value)) {
        return false;
    }
    moveMs_ = std::max<long long>(static_cast<long long>(value * 1000), 1);
    return true;
}

void XboardClock::newGame() {
    // With no level in force, -1 makes limits() skip the clock branch.
    leftMs_ = movesPerSession_ > 0 || baseMs_ > 0 || incMs_ > 0 ? baseMs_ : -1;
    engineMoves_ = 0;
    depth_ = 0;
}

UciSearchLimits XboardClock::limits() const {
    UciSearchLimits limits;
    limits.depth = depth_;
    if (moveMs_ > 0) {
        limits.setMoveTime(moveMs_);
    } else if (leftMs_ >= 0) {
        // A share of what is left, never more than a third of it, as the UCI clock does.
        const long long left = std::max<long long>(leftMs_, 0);
        const int toGo =
            movesPerSession_ > 0 ? movesPerSession_ - engineMoves_ % movesPerSession_ : 30;
        // With 300000 ms left, 40 moves to go and no increment, share is 300000 / 41 = 7317, soft
        // 3658 and hard 14634.
        const long long share = left / (toGo + 1) + incMs_ / 2;
        limits.softMs = std::max<long long>(share / 2, 1);
        limits.hardMs = std::max<long long>(std::min(share * 2, left / 3), 1);
    }
    // Depth 0 would mean the engine's Depth option, which could end a timed search early.
    if (limits.depth == 0 && limits.hardMs > 0) {
        limits.depth = 63;
    }
    return limits;
}

} // namespace cli
