#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/audio/SoundRecipe.hpp"

namespace rt::synth {

// Sine of a phase in cycles within [0, 1), read from a table: every oscillator and modulator
// calls it each sample or control block.
double SineOfPhase(double phase);
// Sine of any number of cycles.
double SineOfCycles(double cycles);

// The seeded white noise of noise waves: the same seed gives the same noise.
struct Xorshift {
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// One running waveform of a layer: sine, square (with its duty cycle), saw, triangle, or noise
// (white, or stepped at the pitch and smoothed between steps).
class Oscillator {
  public:
    Oscillator(const Layer& layer, uint32_t seed);

    // Adds the waveform to the whole of `out`. Its pitch is `hz` times the contour's ratio for
    // each block of `blockFrames` samples, or steady for an empty contour.
    void AddTo(std::vector<float>& out, double hz, const std::vector<double>& contour, size_t blockFrames);

  private:
    // Adds `count` samples at a steady pitch; `step` is the frequency divided by the sample
    // rate, and 0 makes noise white.
    void AddBlock(float* out, size_t count, double step);
    template <typename Shape>
    void Run(float* out, size_t count, double step, Shape shape);

    Wave wave_;
    double duty_;
    double phase_ = 0.0;
    Xorshift noise_;
    double noiseFrom_ = 0.0;
    double noiseTo_ = 0.0;
};

}  // namespace rt::synth
