#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/audio/SoundRecipe.hpp"

namespace rt::synth {

// The mix of a sound: interleaved stereo in floats. Sound that runs past the end wraps round to
// the start: in a loop that is where it is heard when the loop repeats, and an effect's bus is
// sized to hold all of its voices.
class StereoBus {
  public:
    explicit StereoBus(size_t frames);

    size_t Frames() const { return samples_.size() / 2; }

    // Adds a mono sound from `startFrame` on, placed by `pan` (-1 left, 1 right) at equal power.
    void Add(const std::vector<float>& mono, size_t startFrame, double pan);
    // Adds the whole of another bus of the same length.
    void Mix(const StereoBus& other);
    // Ping-pong echo run round the loop twice, so the repeats of the loop's end sound over its start.
    void AddEcho(const Echo& echo, double beatSeconds);
    // The mix at `gain` in 16-bit samples, clipped at full scale.
    std::vector<int16_t> ToPcm(double gain) const;

  private:
    std::vector<float> samples_;
};

}  // namespace rt::synth
