#pragma once

#include <cstddef>
#include <cstdint>

namespace rt {

// The last stage of the audio device's mix. The channels are mixed with headroom (their samples
// scaled down, so that a dozen loud sounds at once still sum within 16 bits); this brings the sum
// back up by `makeup` and keeps every sample below `ceiling` (a share of full scale). A block
// that would go above it is turned down as a whole, at once; the gain then comes back up within
// `releaseBlocks` blocks, never faster than the next block allows. Runs on the audio thread.
class OutputLimiter {
  public:
    OutputLimiter(float makeup, float ceiling, int releaseBlocks);

    // One block of interleaved 16-bit samples, processed in place.
    void Process(std::int16_t* samples, std::size_t count);

    float Gain() const { return gain_; }

  private:
    float makeup_;
    float ceiling_;
    float releaseStep_;
    float gain_ = 1.0f;
};

}  // namespace rt
