#include "runtime/audio/LayerRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/audio/Envelope.hpp"
#include "runtime/audio/Filter.hpp"
#include "runtime/audio/Oscillator.hpp"
#include "runtime/audio/SoundSynth.hpp"

namespace rt::synth {
namespace {

constexpr double kRate = SoundSynth::SampleRate;
// Pitch sweeps, vibrato and filter sweeps are recomputed every this many samples: smooth to
// the ear and far cheaper than recomputing exponentials and tangents every sample.
constexpr size_t kControlStep = 8;

double StartFrequency(const Layer& layer, std::optional<double> pitch) {
    double base = layer.freq ? *layer.freq : pitch.value_or(0.0);
    return base * std::exp2((layer.transpose + layer.detune / 100.0) / 12.0);
}

// A layer lasts its gate plus its release; without sustain it falls silent once attack and
// decay are over, so nothing past that point needs computing.
double AudibleSeconds(const Layer& layer, double gate) {
    if (layer.sustain == 0.0 && gate >= layer.attack + layer.decay) return layer.attack + layer.decay;
    return gate + layer.release;
}

// The pitch sweep and vibrato as a frequency ratio per control block; empty for a steady pitch.
// The sweep is even in semitones; the vibrato swings the frequency evenly about the swept
// pitch, so its average is that pitch and a whole number of vibrato cycles leaves the
// oscillator's phase exactly where it would be without vibrato (loops stay seamless).
std::vector<double> PitchContour(const Layer& layer, size_t frames, double seconds) {
    const double bend = layer.to ? 12.0 * std::log2(*layer.to / *layer.freq) : layer.bend;
    if (bend == 0.0 && layer.vibrato.to == 0.0) return {};
    const double sweep = layer.sweep.value_or(seconds);
    const double swing = std::exp2(layer.vibrato.to / 1200.0) - 1.0;
    std::vector<double> ratios(frames / kControlStep + 1);
    for (size_t block = 0; block < ratios.size(); ++block) {
        const double t = static_cast<double>(block * kControlStep) / kRate;
        ratios[block] = std::exp2(bend * std::min(t / sweep, 1.0) / 12.0) *
                        (1.0 + swing * SineOfCycles(layer.vibrato.from * t));
    }
    return ratios;
}

// A periodic layer's filter first runs once round the period, so that it meets the start in the
// state the end leaves it in: a loop then begins as it goes on, without a settling click.
void ApplyFilter(std::vector<float>& out, Range cutoff, double q, double seconds, bool keepLows,
                 bool periodic) {
    Filter filter(cutoff, q, seconds);
    filter.Retune(0.0);
    const bool sweeps = cutoff.from != cutoff.to;
    if (periodic && !sweeps) {
        double high = 0.0;
        for (float x : out)
            filter.Process(x, high);
    }
    for (size_t i = 0; i < out.size(); ++i) {
        if (sweeps && i % kControlStep == 0) filter.Retune(static_cast<double>(i) / kRate);
        double high = 0.0;
        double low = filter.Process(out[i], high);
        out[i] = static_cast<float>(keepLows ? low : high);
    }
}

// How loud a layer is over time: envelope, velocity and tremolo. The tremolo starts at its
// dip, so a looped swell begins at its quietest.
double Loudness(const Layer& layer, const Envelope& envelope, double velocity, double t) {
    double amp = envelope.Level(t) * velocity;
    if (layer.tremolo.to > 0.0)
        amp *= 1.0 - layer.tremolo.to * (0.5 + 0.5 * SineOfCycles(layer.tremolo.from * t + 0.25));
    return amp;
}

// Loudness is recomputed at each control block and ramped linearly within it. The last block
// ramps to the loudness of the layer's last sample, not of the silence after it, so that a tone
// held to its end (a loop's) does not fade out in its final samples.
void ApplyEnvelope(std::vector<float>& out, const Layer& layer, const Strike& strike) {
    const Envelope envelope(layer, strike.gateSeconds);
    double amp = Loudness(layer, envelope, strike.velocity, 0.0);
    for (size_t start = 0; start < out.size(); start += kControlStep) {
        const size_t end = std::min(start + kControlStep, out.size());
        const size_t target = end == out.size() ? end - 1 : end;
        const double next = Loudness(layer, envelope, strike.velocity, static_cast<double>(target) / kRate);
        const double slope = target > start ? (next - amp) / static_cast<double>(target - start) : 0.0;
        for (size_t i = start; i < end; ++i, amp += slope)
            out[i] = static_cast<float>(out[i] * amp);
        amp = next;
    }
}

// Saturation after the envelope squeezes the loud moments, which gives hits their punch.
void ApplyDriveAndGain(std::vector<float>& out, const Layer& layer) {
    if (layer.drive <= 0.0) {
        for (float& x : out)
            x = static_cast<float>(x * layer.gain);
        return;
    }
    const double drive = 1.0 + layer.drive;
    const double norm = layer.gain / std::tanh(drive);
    for (float& x : out)
        x = static_cast<float>(std::tanh(drive * x) * norm);
}

}  // namespace

// Noise is seeded by the layer's line, so a recipe always renders the same and each drum hit
// sounds alike.
std::vector<float> LayerRenderer::Render(const Layer& layer, const Strike& strike, bool periodic) {
    // Sweeps span the layer's full length, even where its end is silent.
    const double seconds = strike.gateSeconds + layer.release;
    std::vector<float> out(SoundSynth::FrameAt(AudibleSeconds(layer, strike.gateSeconds)), 0.0f);
    const std::vector<double> contour = PitchContour(layer, out.size(), seconds);
    uint32_t seed = 2654435761u * static_cast<uint32_t>(layer.line + 1);
    for (const std::optional<double>& pitch : strike.pitches)
        Oscillator(layer, seed++).AddTo(out, StartFrequency(layer, pitch), contour, kControlStep);
    if (layer.lowpass) ApplyFilter(out, *layer.lowpass, layer.q, seconds, true, periodic);
    if (layer.highpass) ApplyFilter(out, *layer.highpass, layer.q, seconds, false, periodic);
    ApplyEnvelope(out, layer, strike);
    ApplyDriveAndGain(out, layer);
    return out;
}

}  // namespace rt::synth
