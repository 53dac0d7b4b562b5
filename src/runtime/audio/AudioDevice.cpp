#include "runtime/audio/AudioDevice.hpp"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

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

}  // namespace

struct AudioDevice::CardCopy {
    std::shared_ptr<const AudioClip::Samples> clip;
    AudioClip::Samples samples;
    // As Mix_QuickLoad_RAW makes it, without its allocation: over the scaled samples, which it
    // does not own; SDL_mixer never writes through it.
    Mix_Chunk chunk{};
};

namespace {

using CardCopies = std::vector<std::shared_ptr<AudioDevice::CardCopy>>;

// Finds a copy by the address of the samples, not by their content: two equal buffers count as two
// clips.
CardCopies::iterator CopyOf(CardCopies& copies, const AudioClip::Samples* clip) {
    return std::find_if(copies.begin(), copies.end(),
                        [clip](const auto& copy) { return copy->clip.get() == clip; });
}

CardCopies Reserved() {
    CardCopies copies;
    copies.reserve(AudioDevice::kClipsKept);
    return copies;
}

// Copies made ahead of their clip's first play, until the device takes them.
CardCopies& CopiesMadeAhead() {
    // No lock guards this list, so KeepCardCopy, Start and Prepare have to run on one thread.
    static CardCopies copies = Reserved();
    return copies;
}

}  // namespace

AudioClip::Samples AudioDevice::WithHeadroom(const AudioClip::Samples& clip) {
    AudioClip::Samples scaled(clip.size());
    std::transform(clip.begin(), clip.end(), scaled.begin(), [](std::int16_t s) { return WithHeadroom(s); });
    return scaled;
}

std::shared_ptr<AudioDevice::CardCopy> AudioDevice::CopyForCard(
    std::shared_ptr<const AudioClip::Samples> clip) {
    auto copy = std::make_shared<CardCopy>();
    // Scaled before the next line moves `clip` away and leaves it null.
    copy->samples = WithHeadroom(*clip);
    copy->clip = std::move(clip);
    copy->chunk.allocated = 0;
    // The chunk points into this vector's buffer, so `samples` must not be resized from here on.
    copy->chunk.abuf = reinterpret_cast<Uint8*>(copy->samples.data());
    // SDL_mixer wants the length in bytes: 1000 stereo frames are 2000 samples, so 4000.
    copy->chunk.alen = static_cast<Uint32>(copy->samples.size() * sizeof(std::int16_t));
    copy->chunk.volume = MIX_MAX_VOLUME;
    return copy;
}

void AudioDevice::KeepCardCopy(std::shared_ptr<CardCopy> copy) {
    if (!copy) return;
    CardCopies& ahead = CopiesMadeAhead();
    // A second copy of the same clip replaces the first, so the list holds one for each clip.
    if (const auto kept = CopyOf(ahead, copy->clip.get()); kept != ahead.end())
        *kept = std::move(copy);
    else
        ahead.push_back(std::move(copy));
}

namespace {
#ifndef __EMSCRIPTEN__
extern "C" void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA's library prints each failed look-up of a sound card on standard error (eight lines on a
// machine without one) before SDL reports that no device opened, which the log says once. Its
// messages are dropped: its error handler is set in the same library SDL loads, which stays loaded.
void QuietenAlsa() {
#ifndef __EMSCRIPTEN__
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&IgnoreAlsaMessage);
#endif
}
}  // namespace

AudioDevice& AudioDevice::Shared(bool headless) {
    // Only the first call's `headless` counts; later calls get the same device whatever they pass.
    static AudioDevice device(headless);
    return device;
}

AudioDevice::AudioDevice(bool headless) {
    if (headless && !SDL_getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    QuietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No audio device, the game is silent: ") + SDL_GetError());
        return;
    }
    // No format changes allowed: SDL converts for the audio hardware, and the clips play unconverted.
    if (Mix_OpenAudioDevice(SoundSynth::SampleRate, AUDIO_S16SYS, SoundSynth::Channels, kBufferFrames,
                            nullptr, 0) != 0) {
        Log::Info(std::string("The audio device cannot be opened, the game is silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannelCount);
    copies_ = Reserved();
    Mix_SetPostMix(&AudioDevice::LimitOutput, &limiter_);
    taken_.assign(kChannelCount, false);
    open_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    playsToNowhere_ = driver && std::string_view(driver) == "dummy";
}

AudioDevice::~AudioDevice() {
    if (!open_) return;
    // Channels and hook go first, because the samples and the limiter they use are destroyed right
    // after this body.
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    // Closing the dummy device waits out two buffers of its make-believe playback (some 70 ms at
    // the end of every headless run); the device is the process's, so the system ends it instead.
    // Its thread plays nothing from here on: every channel is halted and the output hook gone.
    if (playsToNowhere_) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Counts samples, not frames: 4096 bytes are 2048 samples, or 1024 stereo frames.
void AudioDevice::LimitOutput(void* limiter, unsigned char* stream, int bytes) {
    static_cast<OutputLimiter*>(limiter)->Process(reinterpret_cast<std::int16_t*>(stream),
                                                  static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

Mix_Chunk* AudioDevice::ChunkFor(const std::shared_ptr<const AudioClip::Samples>& pcm) {
    if (const auto kept = CopyOf(copies_, pcm.get()); kept != copies_.end()) return &(*kept)->chunk;
    CardCopies& ahead = CopiesMadeAhead();
    if (const auto made = CopyOf(ahead, pcm.get()); made != ahead.end()) {
        // The last entry then fills the gap, so nothing shifts; the list's order carries no
        // meaning.
        copies_.push_back(std::move(*made));
        *made = std::move(ahead.back());
        ahead.pop_back();
    } else {
        copies_.push_back(CopyForCard(pcm));
    }
    // Stays valid while copies_ grows, since the chunk lives behind a shared_ptr and entries are
    // not removed.
    return &copies_.back()->chunk;
}

int AudioDevice::Start(const std::shared_ptr<const AudioClip::Samples>& pcm, bool loop) {
    if (!open_ || pcm->empty()) return -1;
    int channel = 0;
    while (channel < kChannelCount && taken_[channel])
        ++channel;
    if (channel == kChannelCount) return -1;
    // SDL_mixer reads -1 as looping forever and 0 as playing once. The channel is marked taken
    // only after this succeeds, so a failure leaves it free.
    if (Mix_PlayChannel(channel, ChunkFor(pcm), loop ? -1 : 0) < 0) return -1;
    taken_[channel] = true;
    return channel;
}

void AudioDevice::Prepare(const std::shared_ptr<const AudioClip::Samples>& pcm) {
    if (open_ && !pcm->empty()) ChunkFor(pcm);
}

void AudioDevice::Release(int channel) {
    // Accepts the -1 of a failed Start and does nothing.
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
    // A gain of 0.3 becomes 38 of 128 steps, so ChannelGain then answers 0.296875.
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
    // A volume of -1 asks for the current value without changing it.
    return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

}  // namespace rt
