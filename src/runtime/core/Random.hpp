#pragma once

#include <cstdint>

namespace rt {

// The game's one source of chance. Seeded runs repeat exactly, in every build (RandomStream).
class Random {
  public:
    // The seed the stream has when a process starts.
    static constexpr std::uint32_t kFirstSeed = 12345u;

    static void Seed(std::uint32_t seed);
    // A float drawn uniformly from [min, max], both ends included.
    static float Range(float min, float max);
    // An integer drawn uniformly from [min, max); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
};

}  // namespace rt
