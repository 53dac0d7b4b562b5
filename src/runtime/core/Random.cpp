/*
 * Passes seeding and draws on to one stream, built on first use with kFirstSeed, so each draw
 * depends on those made before it.
 */
#include "runtime/core/Random.hpp"

#include "runtime/core/RandomStream.hpp"

namespace rt {
namespace {

RandomStream& Stream() {
    static RandomStream stream{Random::kFirstSeed};
    return stream;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    Stream().Seed(seed);
}

float Random::Range(float min, float max) {
    return Stream().Closed(min, max);
}

int Random::Range(int min, int maxExclusive) {
    return Stream().Between(min, maxExclusive);
}

}  // namespace rt
