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

    // Never waits for the worker, as a game drawn for a player wants: music still rendering when it
    // is played starts on the audio device once it is ready, a few frames late, while its source
    // counts on from the Play as always; any other sound the worker has not started on is rendered
    // as it is played (a short sound renders in a moment) rather than waited for behind the
    // worker's queue. Off by default, so that the device's channels follow the sources frame for
    // frame whatever the thread timing (tests, headless sessions), and the frames of a scene that
    // plays on allocate nothing for the sounds the worker renders.
    void NeverWaitForTheWorker(bool on) { neverWaitForTheWorker_ = on; }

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
    bool neverWaitForTheWorker_ = false;
    // The world's objects' sounds are still to be asked for: a scene came in this frame, or the
    // system has just joined the world.
    bool objectsToAskFor_ = true;
};

}  // namespace rt
