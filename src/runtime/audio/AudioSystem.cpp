#include "runtime/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/audio/AudioSource.hpp"
#include "runtime/audio/SoundRenderWorker.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/Time.hpp"

namespace rt {
namespace {

constexpr std::array<std::string_view, 3> kParameterNames = {"Master", "Music", "Effects"};
constexpr size_t kMaster = 0;

int ParameterIndex(std::string_view name) {
    auto it = std::find(kParameterNames.begin(), kParameterNames.end(), name);
    return it == kParameterNames.end() ? -1 : static_cast<int>(it - kParameterNames.begin());
}

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// A quarter of a 60 Hz frame.
constexpr double kRenderSecondsPerFrame = 0.004;
#endif

size_t GroupIndex(AudioGroup group) {
    return group == AudioGroup::Music ? 1 : 2;
}

}  // namespace

AudioSystem::AudioSystem() : device_(AudioDevice::Shared(Engine::Current().Config().headless)) {}

AudioSystem::~AudioSystem() {
    device_.ReleaseAll();
    SoundRenderWorker::Shared().DropQueued();
}

void AudioSystem::Register(AudioSource& source) {
    // Its sound is ready by the time it plays, without a stall in that frame.
    source.clip.RenderAhead();
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    ReleaseChannel(source);
    std::erase(sources_, &source);
}

void AudioSystem::BeginFrame() {
    for (AudioSource* source : sources_)
        source->Advance(Time::UnscaledDeltaTime());
}

void AudioSystem::EndFrame() {
    if (objectsToAskFor_) RenderSoundsOfEveryObjectAhead();
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // No worker threads: the sounds asked for ahead are rendered here, a few milliseconds a frame,
    // so that a sound's first play does not stall its frame on the synthesiser.
    SoundRenderWorker::Shared().RenderQueuedFor(kRenderSecondsPerFrame);
#endif
    // Sounds rendered ahead are taken as soon as they are ready, with the audio device's copy of each.
    while (const std::shared_ptr<const AudioClip::Samples> rendered = AudioClip::TakeRenderedAhead())
        device_.Prepare(rendered);
    for (AudioSource* source : sources_) {
        PrepareSound(*source);
        Mirror(*source);
    }
}

// Once the scene that came in this frame is in the world, with objects that wake only later.
void AudioSystem::RenderSoundsOfEveryObjectAhead() {
    objectsToAskFor_ = false;
    Engine::Current().ForEachObject([](const GameObject& object) {
        object.ForEachComponent<AudioSource>([](const AudioSource& source) { source.clip.RenderAhead(); });
    });
}

void AudioSystem::PrepareOffstage(GameObject& root) {
    root.ForEachComponent<AudioSource>([](const AudioSource& source) { source.clip.RenderAhead(); });
    for (Transform* child : root.transform().Children())
        PrepareOffstage(child->gameObject());
}

// Once its sound is rendered (ahead, on the worker), a source's samples are taken and the audio
// device's copy made, in whichever frame that happens, so that the source's first play, maybe minutes
// later, costs nothing.
void AudioSystem::PrepareSound(AudioSource& source) {
    if (source.soundPrepared_) return;
    if (source.clip) {
        if (!source.clip.IsReady()) return;
        device_.Prepare(source.clip.Pcm());
    }
    source.soundPrepared_ = true;
}

void AudioSystem::Mirror(AudioSource& source) {
    // An object on its way out stays silent: a scene's duplicate music object is destroyed in
    // the frame after the scene arrives, and must not be heard meanwhile.
    if (source.state_ == AudioSource::State::Stopped || source.gameObject().IsDestroyRequested())
        return ReleaseChannel(source);
    if (source.mirroredPlays_ != source.plays_) {
        // The audio device cannot seek, so each Play starts it over; the source is at most a frame in
        // (a few, for music that was still rendering).
        ReleaseChannel(source);
        const std::shared_ptr<const AudioClip::Samples> samples = SamplesToStart(source);
        if (!samples) return;
        source.mirroredPlays_ = source.plays_;
        source.channel_ = device_.Start(samples, source.loop);
    }
    if (source.channel_ < 0) return;
    const bool paused = source.state_ == AudioSource::State::Paused;
    if (paused != source.channelPaused_) {
        device_.SetPaused(source.channel_, paused);
        source.channelPaused_ = paused;
    }
    device_.SetGain(source.channel_, source.Gain());
}

std::shared_ptr<const AudioClip::Samples> AudioSystem::SamplesToStart(const AudioSource& source) const {
    if (!neverWaitForTheWorker_) return source.clip.Pcm();
    return source.group == AudioGroup::Music ? source.clip.PcmWithoutWaiting()
                                             : source.clip.PcmWithoutQueueing();
}

void AudioSystem::ReleaseChannel(AudioSource& source) {
    if (source.channel_ < 0) return;
    device_.Release(source.channel_);
    source.channel_ = -1;
    source.channelPaused_ = false;
}

bool AudioSystem::SetParameter(std::string_view name, float decibels) {
    const int index = ParameterIndex(name);
    if (index < 0) return false;
    decibels_[static_cast<size_t>(index)] = AudioMixer::WithinRange(decibels);
    ApplyGains();
    return true;
}

bool AudioSystem::GetParameter(std::string_view name, float& decibels) const {
    const int index = ParameterIndex(name);
    if (index < 0) return false;
    decibels = decibels_[static_cast<size_t>(index)];
    return true;
}

float AudioSystem::Gain(AudioGroup group, float volume) const {
    const float decibels = decibels_[kMaster] + decibels_[GroupIndex(group)];
    return std::clamp(AudioMixer::DecibelsToLinear(decibels) * volume, 0.0f, 1.0f);
}

void AudioSystem::ApplyGains() {
    for (AudioSource* source : sources_)
        if (source->channel_ >= 0) device_.SetGain(source->channel_, source->Gain());
}

}  // namespace rt
