#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/audio/AudioClip.hpp"

struct Mix_Chunk;

namespace rt {

// The sound card through SDL2_mixer, at 44.1 kHz, 16-bit stereo: the clips' own format, so
// their samples play as they are. Each playing source holds a channel of its own until it lets
// go of it, so a channel the card has finished with is never handed to another source while the
// first still counts it as its own. When no device can be opened (no sound card) every call
// does nothing and the game plays silently. The device is opened once and kept open until the
// process ends, because closing it waits for the card's thread (a twentieth of a second), which
// a test suite that makes an engine per test would pay again and again.
class AudioDevice {
  public:
    static constexpr int kChannelCount = 128;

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
    // Stops the channel and frees it for others.
    void Release(int channel);
    void SetPaused(int channel, bool paused);
    void SetGain(int channel, float gain);
    // Stops and frees every channel: the engine that played them is gone.
    void ReleaseAll();

    // What the card is doing.
    bool IsChannelPlaying(int channel) const;
    bool IsChannelPaused(int channel) const;
    float ChannelGain(int channel) const;

  private:
    explicit AudioDevice(bool headless);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip::Samples>& pcm);

    bool open_ = false;
    std::vector<bool> taken_;
    // The samples are kept alive for as long as the card may read them.
    std::map<const AudioClip::Samples*, std::pair<std::shared_ptr<const AudioClip::Samples>, Mix_Chunk*>>
        chunks_;
};

}  // namespace rt
