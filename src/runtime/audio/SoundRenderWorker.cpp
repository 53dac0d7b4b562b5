/*
 * Turns recipe text into shared samples, trying the cache, when it is on, before the synthesiser
 * and writing fresh renders back to it. A request wraps that work in a job, whose result waits
 * under its key until taken. The queue and its locking belong to worker_, so the methods here take
 * no lock themselves.
 */
#include "runtime/audio/SoundRenderWorker.hpp"

#include <chrono>
#include <cstring>
#include <span>
#include <stdexcept>

#include "runtime/audio/AudioDevice.hpp"
#include "runtime/audio/SoundSynth.hpp"
#include "runtime/core/PreparedCache.hpp"

namespace rt {

namespace {

// The samples of a recipe as a launch before this one rendered them, when the cache holds them
// whole: exactly as many as the recipe renders to, else none.
std::optional<AudioClip::Samples> KeptSamples(std::uint64_t key, std::size_t count) {
    const std::optional<std::vector<std::byte>> kept =
        PreparedCache::Read(key, count * sizeof(AudioClip::Samples::value_type));
    // The copy below relies on this equality: one second of stereo is 88200 samples, so exactly
    // 176400 bytes.
    if (!kept || kept->size() != count * sizeof(AudioClip::Samples::value_type)) return std::nullopt;
    AudioClip::Samples samples(count);
    std::memcpy(samples.data(), kept->data(), kept->size());
    return samples;
}

AudioClip::Samples Synthesised(const std::string& name, const std::string& text) {
    if (!PreparedCache::IsOn()) return SoundSynth::Render(text, name);
    // The name is left out of the key, so sounds with the same text share one entry.
    const std::uint64_t key = PreparedCache::KeyOf("sound", text, "");
    // Parses the recipe, so a malformed one throws before the cache is read.
    const std::size_t count = SoundSynth::FrameCount(text, name) * SoundSynth::Channels;
    if (std::optional<AudioClip::Samples> kept = KeptSamples(key, count)) return std::move(*kept);
    AudioClip::Samples samples = SoundSynth::Render(text, name);
    PreparedCache::Write(key, std::as_bytes(std::span(samples)));
    return samples;
}

}  // namespace

SoundRenderWorker::Result SoundRenderWorker::Render(const std::string& name, const std::string& text) {
    try {
        return {std::make_shared<const AudioClip::Samples>(Synthesised(name, text)), "", {}, name};
    } catch (const std::runtime_error& e) {
        // A failed render still gives a non-null pointer, to an empty list.
        return {std::make_shared<const AudioClip::Samples>(), e.what(), {}, name};
    }
}

SoundRenderWorker& SoundRenderWorker::Shared() {
    static SoundRenderWorker worker;
    return worker;
}

void SoundRenderWorker::Request(const std::string& key, const std::string& name, const std::string& text) {
    // Captured by value, as the job can outlive the caller's strings.
    worker_.Request(key, [name, text] {
        Result result = Render(name, text);
        result.cardCopy = AudioDevice::CopyForCard(result.samples);
        return result;
    });
}

std::optional<SoundRenderWorker::Result> SoundRenderWorker::Take(const std::string& key) {
    return worker_.Take(key);
}

bool SoundRenderWorker::Pending(const std::string& key) {
    return worker_.Pending(key);
}

void SoundRenderWorker::RenderQueuedFor(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // A job is made before the clock is read, so even zero seconds makes one, and a long render
    // overruns the limit.
    while (worker_.MakeNextQueued() && std::chrono::steady_clock::now() < until) {
    }
}

void SoundRenderWorker::DropQueued() {
    worker_.DropQueued();
}

bool SoundRenderWorker::Idle() {
    return worker_.Idle();
}

}  // namespace rt
