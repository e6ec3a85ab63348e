#pragma once

#include <cstdint>
#include <random>

namespace xqwlight {

// The pseudo-random generator of one engine instance. Each engine (and the referee)
// owns its own, so that they never disturb each other's draws and tests can fix the
// seed; the game seeds it from the wall clock at every game start.
class EngineRandom {
public:
    void Seed(std::uint32_t seed) { generator_.seed(seed); }
    // A draw in 0..2^31 - 1, used like the C library's rand().
    int Next() { return static_cast<int>(generator_() >> 1); }

private:
    std::mt19937 generator_{1};
};

} // namespace xqwlight
