#include "runtime/audio/AudioDevice.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "runtime/audio/SoundSynth.hpp"
#include "runtime/core/Log.hpp"

namespace rt {
namespace {
constexpr int kBufferFrames = 1024;

bool ValidChannel(int channel) {
    return channel >= 0 && channel < AudioDevice::kChannelCount;
}

// Clips scaled into the mix ahead of their first play, by the clip. The clip is held too, so
// that its address names no other clip while its copy waits here.
using ScaledAhead = std::map<const AudioClip::Samples*,
                             std::pair<std::shared_ptr<const AudioClip::Samples>, AudioClip::Samples>>;
ScaledAhead& ScaledClips() {
    static ScaledAhead scaled;
    return scaled;
}
}  // namespace

AudioClip::Samples AudioDevice::WithHeadroom(const AudioClip::Samples& clip) {
    AudioClip::Samples scaled(clip.size());
    std::transform(clip.begin(), clip.end(), scaled.begin(), [](std::int16_t s) { return WithHeadroom(s); });
    return scaled;
}

void AudioDevice::KeepScaledAhead(const std::shared_ptr<const AudioClip::Samples>& clip,
                                  AudioClip::Samples scaled) {
    if (clip && scaled.size() == clip->size()) ScaledClips()[clip.get()] = {clip, std::move(scaled)};
}

AudioDevice& AudioDevice::Shared(bool headless) {
    static AudioDevice device(headless);
    return device;
}

AudioDevice::AudioDevice(bool headless) {
    if (headless && !SDL_getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No audio device, the game is silent: ") + SDL_GetError());
        return;
    }
    // No format changes allowed: SDL converts for the card, and the clips play unconverted.
    if (Mix_OpenAudioDevice(SoundSynth::SampleRate, AUDIO_S16SYS, SoundSynth::Channels, kBufferFrames,
                            nullptr, 0) != 0) {
        Log::Info(std::string("The audio device cannot be opened, the game is silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannelCount);
    Mix_SetPostMix(&AudioDevice::LimitOutput, &limiter_);
    taken_.assign(kChannelCount, false);
    open_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    playsToNowhere_ = driver && std::string_view(driver) == "dummy";
}

AudioDevice::~AudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    // Closing the dummy device waits out two buffers of its make-believe playback (some 70 ms at
    // the end of every headless run); the device is the process's, so the system ends it instead.
    // Its thread plays nothing from here on: every channel is halted and the output hook gone.
    if (playsToNowhere_) return;
    for (auto& [key, entry] : chunks_)
        Mix_FreeChunk(entry.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::LimitOutput(void* limiter, unsigned char* stream, int bytes) {
    static_cast<OutputLimiter*>(limiter)->Process(reinterpret_cast<std::int16_t*>(stream),
                                                  static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

Mix_Chunk* AudioDevice::ChunkFor(const std::shared_ptr<const AudioClip::Samples>& pcm) {
    auto found = chunks_.find(pcm.get());
    if (found != chunks_.end()) return found->second.chunk;
    Chunk entry{pcm, {}, nullptr};
    if (auto ahead = ScaledClips().find(pcm.get()); ahead != ScaledClips().end()) {
        entry.samples = std::move(ahead->second.second);
        ScaledClips().erase(ahead);
    } else {
        entry.samples = WithHeadroom(*pcm);
    }
    // The chunk points into the scaled samples without copying; SDL_mixer never writes through it.
    entry.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(entry.samples.data()),
                                    static_cast<Uint32>(entry.samples.size() * sizeof(std::int16_t)));
    if (!entry.chunk) return nullptr;
    return chunks_.emplace(pcm.get(), std::move(entry)).first->second.chunk;
}

int AudioDevice::Start(const std::shared_ptr<const AudioClip::Samples>& pcm, bool loop) {
    if (!open_ || pcm->empty()) return -1;
    int channel = 0;
    while (channel < kChannelCount && taken_[channel])
        ++channel;
    if (channel == kChannelCount) return -1;
    Mix_Chunk* chunk = ChunkFor(pcm);
    if (!chunk || Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
    taken_[channel] = true;
    return channel;
}

void AudioDevice::Prepare(const std::shared_ptr<const AudioClip::Samples>& pcm) {
    if (open_ && !pcm->empty()) ChunkFor(pcm);
}

void AudioDevice::Release(int channel) {
    if (!open_ || !ValidChannel(channel)) return;
    Mix_HaltChannel(channel);
    taken_[channel] = false;
}

void AudioDevice::ReleaseAll() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    taken_.assign(kChannelCount, false);
}

void AudioDevice::SetPaused(int channel, bool paused) {
    if (!open_ || !ValidChannel(channel)) return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void AudioDevice::SetGain(int channel, float gain) {
    if (!open_ || !ValidChannel(channel)) return;
    Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

bool AudioDevice::IsChannelPlaying(int channel) const {
    return open_ && ValidChannel(channel) && Mix_Playing(channel);
}

bool AudioDevice::IsChannelPaused(int channel) const {
    return open_ && ValidChannel(channel) && Mix_Paused(channel);
}

float AudioDevice::ChannelGain(int channel) const {
    if (!open_ || !ValidChannel(channel)) return 0.0f;
    return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

}  // namespace rt
