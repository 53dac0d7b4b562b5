/*
 * Generates a layer's waveforms and the sine lookup that modulation also uses. AddTo cuts the
 * output into blocks of steady pitch, AddBlock picks the formula for one sample of the wave, and
 * Run applies it sample by sample while moving the phase on. The phase and the two noise values
 * live in the object, so a block goes on where the last one stopped and a change of pitch bends
 * the wave without a jump.
 */
#include "runtime/audio/Oscillator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "runtime/audio/SoundSynth.hpp"

namespace rt::synth {
namespace {

constexpr double kRate = SoundSynth::SampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr size_t kSineTableSize = 4096;

// Moves a phase that may have passed 1 by less than a cycle back into [0, 1).
double Wrapped(double phase) {
    return phase >= 1.0 ? phase - 1.0 : phase;
}

// Smooths the steps of saw and square waves, which would otherwise fold back as harsh
// inharmonic overtones at high pitches.
double PolyBlep(double phase, double step) {
    // The correction covers one sample on either side of a jump: it climbs from 0 to 1 before it
    // and from -1 to 0 after it. A saw at phase 0 thus gives -1 + 1 = 0, halfway down its step.
    // With a step of 0 neither branch is taken, so nothing divides by zero.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

// Linear interpolation between the table's entries keeps the error far below 16-bit resolution.
double SineOfPhase(double phase) {
    // The extra last entry holds the sine of a full cycle, so a phase in the final slot can still
    // read index + 1.
    static const std::array<float, kSineTableSize + 1> table = [] {
        std::array<float, kSineTableSize + 1> values{};
        for (size_t i = 0; i <= kSineTableSize; ++i)
            values[i] = static_cast<float>(std::sin(kTwoPi * static_cast<double>(i) / kSineTableSize));
        return values;
    }();
    double pos = phase * kSineTableSize;
    auto index = static_cast<size_t>(pos);
    double frac = pos - static_cast<double>(index);
    return table[index] + (table[index + 1] - table[index]) * frac;
}

double SineOfCycles(double cycles) {
    return SineOfPhase(cycles - std::floor(cycles));
}

// The lowest bit is set because a state of 0 would stay 0 through the shifts.
Oscillator::Oscillator(const Layer& layer, uint32_t seed)
    : wave_(layer.wave), duty_(layer.duty), noise_{seed | 1u} {
    noiseFrom_ = noise_.Next();
    noiseTo_ = noise_.Next();
}

template <typename Shape>
void Oscillator::Run(float* out, size_t count, double step, Shape shape) {
    for (size_t i = 0; i < count; ++i) {
        out[i] += static_cast<float>(shape());
        phase_ += step;
        if (phase_ >= 1.0) {  // steps never exceed half a cycle
            phase_ -= 1.0;
            noiseFrom_ = noiseTo_;
            noiseTo_ = noise_.Next();
        }
    }
}

void Oscillator::AddBlock(float* out, size_t count, double step) {
    switch (wave_) {
        case Wave::Sine:
            return Run(out, count, step, [&] { return SineOfPhase(phase_); });
        case Wave::Saw:
            return Run(out, count, step, [&] { return 2.0 * phase_ - 1.0 - PolyBlep(phase_, step); });
        case Wave::Square:
            return Run(out, count, step, [&] {
                // The falling edge at duty_ needs its own correction, and shifted is 0 exactly
                // there.
                double shifted = Wrapped(phase_ + 1.0 - duty_);
                return (phase_ < duty_ ? 1.0 : -1.0) + PolyBlep(phase_, step) - PolyBlep(shifted, step);
            });
        case Wave::Triangle:
            return Run(out, count, step, [&] {
                // Read three quarters of a cycle ahead, the triangle starts at 0 and rises as a
                // sine does: phase 0 gives 2 * 0.5 - 1 = 0, phase 0.25 gives 1.
                double shifted = Wrapped(phase_ + 0.75);
                return 2.0 * std::abs(2.0 * shifted - 1.0) - 1.0;
            });
        case Wave::Noise:
            // At step 0 the phase stands still and Run draws no new values, so the samples draw
            // their own.
            if (step <= 0.0) return Run(out, count, step, [&] { return noise_.Next(); });
            return Run(out, count, step, [&] { return noiseFrom_ + (noiseTo_ - noiseFrom_) * phase_; });
    }
}

void Oscillator::AddTo(std::vector<float>& out, double hz, const std::vector<double>& contour,
                       size_t blockFrames) {
    for (size_t start = 0; start < out.size(); start += blockFrames) {
        const double ratio = contour.empty() ? 1.0 : contour[start / blockFrames];
        AddBlock(out.data() + start, std::min(blockFrames, out.size() - start),
                 std::min(hz * ratio / kRate, 0.5));
    }
}

}  // namespace rt::synth
