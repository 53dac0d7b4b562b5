#pragma once

#include <cstdint>
#include <random>

namespace rt {

// A sequence of chance that is the same for a seed in every build: the raw 32-bit output of the
// Mersenne Twister (std::mt19937, whose every output for a seed the C++ standard fixes) turned
// into integers and floats by the algorithms written here. The standard leaves the algorithms of
// its own distributions (std::uniform_int_distribution and the rest) to each library, and they
// differ: GCC's, LLVM's and the browser's give other numbers for the same seed.
class RandomStream {
  public:
    static constexpr std::uint32_t kDefaultSeed = 5489u;  // the engine's own default

    explicit RandomStream(std::uint32_t seed = kDefaultSeed) : engine_(seed) {}
    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    // The engine's next 32 bits, as they come.
    std::uint32_t NextBits() { return static_cast<std::uint32_t>(engine_()); }
    // An integer drawn uniformly from [0, bound), every value equally likely; 0 when bound is 0.
    std::uint32_t Below(std::uint32_t bound);
    // An integer drawn uniformly from [min, maxExclusive); min when the range is empty.
    int Between(int min, int maxExclusive);
    // A float drawn uniformly from [0, 1), in steps of 2^-24.
    float Unit();
    // A float drawn uniformly from [min, max], both ends included, in 2^24 steps.
    float Closed(float min, float max);

  private:
    std::mt19937 engine_;
};

}  // namespace rt
