#include "runtime/audio/OutputLimiter.hpp"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {
constexpr float kFullScale = 32768.0f;
constexpr float kLowest = -32768.0f;
constexpr float kHighest = 32767.0f;
}  // namespace

OutputLimiter::OutputLimiter(float makeup, float ceiling, int releaseBlocks)
    : makeup_(makeup),
      ceiling_(ceiling * kFullScale),
      releaseStep_(1.0f / static_cast<float>(releaseBlocks)) {}

void OutputLimiter::Process(std::int16_t* samples, std::size_t count) {
    float peak = 0.0f;
    for (std::size_t i = 0; i < count; ++i)
        peak = std::max(peak, std::abs(static_cast<float>(samples[i])) * makeup_);
    // The most this block may have: its own peak held below the ceiling.
    const float allowed = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    const float from = gain_;
    const float to = std::min(allowed, gain_ + releaseStep_);
    // Down at once; up along the block, every sample's gain at most `to`, which the block allows.
    const bool rising = to > from;
    for (std::size_t i = 0; i < count; ++i) {
        const float g =
            rising ? from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(count) : to;
        const float value = std::round(static_cast<float>(samples[i]) * makeup_ * g);
        samples[i] = static_cast<std::int16_t>(std::clamp(value, kLowest, kHighest));
    }
    gain_ = to;
}

}  // namespace rt
