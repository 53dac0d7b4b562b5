#include "runtime/audio/SoundRenderWorker.hpp"

#include <chrono>
#include <stdexcept>

#include "runtime/audio/AudioDevice.hpp"
#include "runtime/audio/SoundSynth.hpp"

namespace rt {

SoundRenderWorker::Result SoundRenderWorker::Render(const std::string& name, const std::string& text) {
    try {
        return {std::make_shared<const AudioClip::Samples>(SoundSynth::Render(text, name)), "", {}, name};
    } catch (const std::runtime_error& e) {
        return {std::make_shared<const AudioClip::Samples>(), e.what(), {}, name};
    }
}

SoundRenderWorker& SoundRenderWorker::Shared() {
    static SoundRenderWorker worker;
    return worker;
}

void SoundRenderWorker::Request(const std::string& key, const std::string& name, const std::string& text) {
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
