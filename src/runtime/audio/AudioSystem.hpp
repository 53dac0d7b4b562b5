#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "runtime/audio/AudioDevice.hpp"
#include "runtime/audio/AudioMixer.hpp"
#include "runtime/core/EngineSystem.hpp"

namespace rt {

class AudioSource;

// Runs the active sound sources: moves them on by each frame's real length at the start of the
// frame, and brings the audio device in line with them at its end, once the frame's destruction
// and scene change are done, so a source that is gone by then never reaches the device. Holds
// the mixer's parameter values.
//
// The sounds a scene may play are asked for ahead when it arrives: those of its objects, active
// or not, and those of the template copies made for it off-stage, so that a source that first
// wakes minutes into the scene finds its sound rendered, or on its way, with nothing to read.
class AudioSystem : public EngineSystem {
  public:
    AudioSystem();
    ~AudioSystem() override;

    void BeginFrame() override;
    void EndFrame() override;
    void OnSceneReplaced() override { objectsToAskFor_ = true; }
    void PrepareOffstage(GameObject& root) override;

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

    bool SetParameter(std::string_view name, float decibels);
    bool GetParameter(std::string_view name, float& decibels) const;
    // 10^((Master + group) / 20) times the volume, kept within [0, 1].
    float Gain(AudioGroup group, float volume) const;

    const AudioDevice& Device() const { return device_; }

    // Music still rendering on the worker when it is played starts on the audio device once it is ready,
    // a few frames late, instead of the frame waiting for it: a game drawn for a player wants
    // this. Off by default, so that the device's channels follow the sources frame for frame
    // whatever the thread timing (tests, headless sessions).
    void StartMusicWhenRendered(bool on) { startMusicWhenRendered_ = on; }

  private:
    void RenderSoundsOfEveryObjectAhead();
    void Mirror(AudioSource& source);
    void PrepareSound(AudioSource& source);
    void ReleaseChannel(AudioSource& source);
    std::shared_ptr<const AudioClip::Samples> SamplesToStart(const AudioSource& source) const;
    void ApplyGains();

    std::array<float, 3> decibels_{};  // Master, Music, Effects
    std::vector<AudioSource*> sources_;
    AudioDevice& device_;
    bool startMusicWhenRendered_ = false;
    // The world's objects' sounds are still to be asked for: a scene came in this frame, or the
    // system has just joined the world.
    bool objectsToAskFor_ = true;
};

}  // namespace rt
