#include "runtime/engine/random.h"

#include <random>

namespace engine {

namespace {

constexpr std::uint32_t kDefaultSeed = 5489u;

std::mt19937& source() {
    static std::mt19937 s(kDefaultSeed);
    return s;
}

}  // namespace

void Random::Seed(std::uint32_t seed) { source().seed(seed); }

float Random::Float(float min, float max) {
    // Our own scaling rather than a library distribution, so a seed gives the same values everywhere.
    const double u = static_cast<double>(source()()) / 4294967295.0;
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

int Random::Int(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t pick = (static_cast<std::uint64_t>(source()()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(pick));
}

void Random::Reset() { Seed(kDefaultSeed); }

}  // namespace engine
