#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// The money and the lifetime counters stop at the largest (or smallest) int instead of wrapping
// round: a player at the limit keeps what they have.
constexpr int SaturatingAdd(int value, int add) {
    const std::int64_t sum = std::int64_t{value} + add;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
