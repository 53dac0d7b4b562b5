#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/audio/AudioClip.hpp"
#include "runtime/audio/OutputLimiter.hpp"

struct Mix_Chunk;

namespace rt {

// The audio device through SDL2_mixer, at 44.1 kHz, 16-bit stereo: the clips' own format. The
// channels mix with headroom: each clip plays from a copy scaled down by kMixHeadroom, and the
// OutputLimiter brings the sum up again, 6 dB below the clips' own level, keeping the loudest
// moments (hits over the music and the crash) below full scale instead of clipping. Each playing source holds
// a channel of its own until it lets go of it, so a channel the device has finished with is never handed to
// another source while the first still counts it as its own. When no device can be opened (no audio hardware)
// every call does nothing and the game plays silently. The device is opened once and kept open until the
// process ends, because closing it waits for the device's thread (a twentieth of a second), which
// a test suite that makes an engine per test would pay again and again.
class AudioDevice {
  public:
    static constexpr int kChannelCount = 128;
    // -12 dB into the mix, +6 dB out of it.
    static constexpr float kMixHeadroom = 0.25f;
    static constexpr float kMakeup = 2.0f;
    // -1 dBFS; the limiter's gain comes back within twelve blocks of 1024 frames, about 0.3 s.
    static constexpr float kCeiling = 0.891f;
    static constexpr int kReleaseBlocks = 12;

    // A sample as its channel plays it: scaled by kMixHeadroom, rounded half away from zero.
    static std::int16_t WithHeadroom(std::int16_t sample) {
        // A quarter in integers, without a call or a conversion per sample (a run's music has
        // millions): adding 2 (1 below zero) before the shift rounds halves away from zero.
        static_assert(kMixHeadroom == 0.25f);
        const int s = sample;
        return static_cast<std::int16_t>((s + 2 - (s < 0 ? 1 : 0)) >> 2);
    }
    // Every sample of a clip as its channel plays it. Reads nothing else: safe on any thread.
    static AudioClip::Samples WithHeadroom(const AudioClip::Samples& clip);

    // A clip as the audio device plays it: its samples scaled into the mix's headroom, and SDL_mixer's
    // chunk over them, made whole in one place, so that a clip rendered ahead on a worker comes
    // with its copy and the frame that takes it allocates nothing.
    struct CardCopy;
    // Reads nothing but the clip and touches no device: safe on any thread.
    static std::shared_ptr<CardCopy> CopyForCard(std::shared_ptr<const AudioClip::Samples> clip);
    // Keeps a copy made ahead by CopyForCard for its clip's first Start.
    static void KeepCardCopy(std::shared_ptr<CardCopy> copy);
    // Distinct clips whose device copies are kept without the lists that hold them growing: every
    // recipe the game ships, with capacity to spare.
    static constexpr size_t kClipsKept = 96;

    // Opened on first use. A headless engine gets SDL's silent "dummy" driver unless
    // SDL_AUDIODRIVER says otherwise.
    static AudioDevice& Shared(bool headless);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsOpen() const { return open_; }

    // Starts the samples from their beginning on a free channel; -1 when none is free or the
    // clip is empty.
    int Start(const std::shared_ptr<const AudioClip::Samples>& pcm, bool loop);
    // Makes the device's copy of the samples now rather than at their first start.
    void Prepare(const std::shared_ptr<const AudioClip::Samples>& pcm);
    // Stops the channel and frees it for others.
    void Release(int channel);
    void SetPaused(int channel, bool paused);
    void SetGain(int channel, float gain);
    // Stops and frees every channel: the engine that played them is gone.
    void ReleaseAll();

    // What the audio device is doing.
    bool IsChannelPlaying(int channel) const;
    bool IsChannelPaused(int channel) const;
    float ChannelGain(int channel) const;

  private:
    explicit AudioDevice(bool headless);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip::Samples>& pcm);
    static void LimitOutput(void* limiter, unsigned char* stream, int bytes);

    bool open_ = false;
    // The dummy driver: no audio hardware behind it.
    bool playsToNowhere_ = false;
    std::vector<bool> taken_;
    // Every clip the device has played or been prepared for. Each copy holds its clip, so that the
    // clip's address names no other clip while the copy is kept.
    std::vector<std::shared_ptr<CardCopy>> copies_;
    OutputLimiter limiter_{kMakeup, kCeiling, kReleaseBlocks};
};

}  // namespace rt
