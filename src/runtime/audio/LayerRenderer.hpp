#pragma once

#include <optional>
#include <tuple>
#include <vector>

#include "runtime/audio/SoundRecipe.hpp"

namespace rt::synth {

// One playing of a layer: a single pitch, or a chord whose notes share envelope and filters.
struct Strike {
    std::vector<std::optional<double>> pitches;  // Hz of each note, or none for a hit
    double gateSeconds = 0.0;
    double velocity = 1.0;

    // The order of the rendered-strike cache.
    bool operator<(const Strike& other) const {
        return std::tie(pitches, gateSeconds, velocity) <
               std::tie(other.pitches, other.gateSeconds, other.velocity);
    }
};

// Plays one layer once, in mono: its oscillators at the strike's pitches with the layer's sweep
// and vibrato, then its filters, envelope, tremolo, drive and gain. The caller places the result
// in time and space. A `periodic` layer is one period of a wave that repeats: a voice held through
// a whole loop.
class LayerRenderer {
  public:
    static std::vector<float> Render(const Layer& layer, const Strike& strike, bool periodic = false);
};

}  // namespace rt::synth
