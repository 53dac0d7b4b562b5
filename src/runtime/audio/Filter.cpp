/*
 * Turns a time within the sweep into the coefficients Process reads; they start at zero, so Retune
 * has to come before the first sample.
 */
#include "runtime/audio/Filter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/audio/SoundSynth.hpp"

namespace rt::synth {
namespace {
constexpr double kRate = SoundSynth::SampleRate;
}  // namespace

Filter::Filter(Range cutoff, double q, double seconds)
    : cutoff_(cutoff), damping_(1.0 / q), seconds_(seconds) {}

void Filter::Retune(double t) {
    double share = seconds_ > 0.0 ? std::clamp(t / seconds_, 0.0, 1.0) : 0.0;
    double hz = cutoff_.from * std::pow(cutoff_.to / cutoff_.from, share);
    // Capped because the tangent grows without bound towards half the sample rate.
    double g = std::tan(std::numbers::pi * std::min(hz, 0.45 * kRate) / kRate);
    a1_ = 1.0 / (1.0 + g * (g + damping_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

}  // namespace rt::synth
