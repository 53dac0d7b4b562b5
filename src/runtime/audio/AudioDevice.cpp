#include "runtime/audio/AudioDevice.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "runtime/audio/SoundSynth.hpp"
#include "runtime/core/Log.hpp"

namespace rt {
namespace {
constexpr int kBufferFrames = 1024;

bool ValidChannel(int channel) {
    return channel >= 0 && channel < AudioDevice::kChannelCount;
}
}  // namespace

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
    taken_.assign(kChannelCount, false);
    open_ = true;
}

AudioDevice::~AudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [key, entry] : chunks_)
        Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioDevice::ChunkFor(const std::shared_ptr<const AudioClip::Samples>& pcm) {
    auto found = chunks_.find(pcm.get());
    if (found != chunks_.end()) return found->second.second;
    // The chunk points into the samples without copying; SDL_mixer never writes through it.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm->data()));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(pcm->size() * sizeof(std::int16_t)));
    if (chunk) chunks_.emplace(pcm.get(), std::make_pair(pcm, chunk));
    return chunk;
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
