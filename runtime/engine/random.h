#pragma once

#include <cstdint>

namespace engine {

// The shared random source. Seeded with a fixed value at start so runs repeat; Seed to vary.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // In [min, max], both ends included.
    static float Float(float min, float max);
    // In [min, max); min when the range is empty.
    static int Int(int min, int max);
    // In [0, 1].
    static float Unit() { return Float(0.0f, 1.0f); }
    static void Reset();
};

}  // namespace engine
