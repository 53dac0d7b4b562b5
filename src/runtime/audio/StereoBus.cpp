/*
 * Mixes mono layers into a circular stereo buffer and converts the sum to PCM. Layers and other
 * buses add into the same floats, and an echo is laid over what has accumulated so far. Clipping
 * waits until conversion, so intermediate sums may exceed full scale.
 */
#include "runtime/audio/StereoBus.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/audio/SoundSynth.hpp"

namespace rt::synth {

// At least one frame, since Add and AddEcho take remainders by the frame count.
StereoBus::StereoBus(size_t frames) : samples_(2 * std::max<size_t>(frames, 1), 0.0f) {}

void StereoBus::Add(const std::vector<float>& mono, size_t startFrame, double pan) {
    const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
    const float left = static_cast<float>(std::cos(angle));
    const float right = static_cast<float>(std::sin(angle));
    const size_t frames = Frames();
    size_t frame = startFrame % frames;
    // With 10 frames, 5 samples from frame 8 fill 8 and 9, then 0 to 2.
    for (size_t done = 0; done < mono.size(); frame = 0) {
        const size_t count = std::min(mono.size() - done, frames - frame);
        float* out = &samples_[2 * frame];
        const float* in = &mono[done];
        for (size_t i = 0; i < count; ++i) {
            out[2 * i] += in[i] * left;
            out[2 * i + 1] += in[i] * right;
        }
        done += count;
    }
}

void StereoBus::Mix(const StereoBus& other) {
    for (size_t i = 0; i < samples_.size(); ++i)
        samples_[i] += other.samples_[i];
}

void StereoBus::AddEcho(const Echo& echo, double beatSeconds) {
    const size_t frames = Frames();
    const size_t delay = std::clamp<size_t>(SoundSynth::FrameAt(echo.delayBeats * beatSeconds), 1, frames);
    std::vector<float> wet(samples_.size(), 0.0f);
    const auto fb = static_cast<float>(echo.feedback);
    // The first pass finds wet still zero where it reads back past the start; the second finds the
    // tail there.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < frames; ++i) {
            // Adding frames before subtracting delay keeps the unsigned index from wrapping below
            // zero.
            size_t from = 2 * ((i + frames - delay) % frames);
            wet[2 * i] = samples_[from + 1] + fb * wet[from + 1];
            wet[2 * i + 1] = samples_[from] + fb * wet[from];
        }
    }
    const auto mix = static_cast<float>(echo.mix);
    for (size_t i = 0; i < samples_.size(); ++i)
        samples_[i] += mix * wet[i];
}

std::vector<int16_t> StereoBus::ToPcm(double gain) const {
    std::vector<int16_t> pcm(samples_.size());
    for (size_t i = 0; i < pcm.size(); ++i) {
        double v = std::clamp(samples_[i] * gain, -1.0, 1.0);
        pcm[i] = static_cast<int16_t>(std::lrint(v * 32767.0));
    }
    return pcm;
}

}  // namespace rt::synth
