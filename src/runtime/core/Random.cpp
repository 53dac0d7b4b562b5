/*
 * Draws from one generator with a fixed starting seed, so a run that never calls Seed repeats too.
 * Both Range overloads advance the same sequence.
 */
#include "runtime/core/Random.hpp"

#include <random>

namespace rt {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{12345u};
    return generator;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // 24 random bits over [0, 2^24] inclusive make both ends reachable.
    const std::uint32_t bits = std::uniform_int_distribution<std::uint32_t>(0, 1u << 24)(Generator());
    const float t = static_cast<float>(bits) / static_cast<float>(1u << 24);
    return min + (max - min) * t;
}

int Random::Range(int min, int maxExclusive) {
    // Returns before drawing, so an empty range leaves the sequence where it was.
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

}  // namespace rt
