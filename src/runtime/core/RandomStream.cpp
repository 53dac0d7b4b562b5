#include "runtime/core/RandomStream.hpp"

#include <utility>

namespace rt {

// Lemire's multiply-and-reject method ("Fast Random Integer Generation in an Interval", 2019):
// a 32-bit draw x times the bound s is a 64-bit product whose high word lies in [0, s). Each high
// word value is hit by floor(2^32 / s) or one more draws x; the low word tells which: the draws
// whose low word is below (2^32 - s) mod s are the surplus ones, so those are drawn again, and
// every value keeps exactly floor(2^32 / s) draws. The threshold takes a division, made only when
// the low word is below s, which is rare for small bounds.
std::uint32_t RandomStream::Below(std::uint32_t bound) {
    if (bound == 0) return 0;
    std::uint64_t product = std::uint64_t{NextBits()} * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint32_t threshold = (0u - bound) % bound;  // (2^32 - bound) mod bound
        while (low < threshold) {
            product = std::uint64_t{NextBits()} * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

int RandomStream::Between(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The span of two ints fits in 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(std::int64_t{maxExclusive} - min);
    return static_cast<int>(std::int64_t{min} + Below(span));
}

// The top 24 bits of a draw, the width of a float's significand: every value is exact.
float RandomStream::Unit() {
    return static_cast<float>(NextBits() >> 8) * 0x1p-24f;
}

// One of the 2^24 + 1 points k / 2^24 of [0, 1] with k drawn by Below, so that both ends come up.
float RandomStream::Closed(float min, float max) {
    if (max < min) std::swap(min, max);
    constexpr std::uint32_t kSteps = 1u << 24;
    const float t = static_cast<float>(Below(kSteps + 1)) / static_cast<float>(kSteps);
    return min + (max - min) * t;
}

}  // namespace rt
