#pragma once

#include "runtime/audio/AudioClip.hpp"
#include "runtime/audio/AudioMixer.hpp"
#include "runtime/core/Component.hpp"
#include "runtime/core/ComponentRegistry.hpp"

namespace rt {

// A sound player on an object. Its state (playing, paused, position) is kept here and moves on
// in real time, whatever the time scale, so a paused game can still count a sound down; the
// audio device follows it once a frame. A clip that does not loop stops by itself at its end.
// Disabling the component or deactivating its object stops the sound; with playOnAwake it
// starts again whenever the component becomes active.
class AudioSource : public Component {
  public:
    static void Reflect(TypeBuilder<AudioSource>& t);
    // Ready before the game's behaviours wake, so their Awake can already play sounds.
    int ExecutionOrder() const override { return -10000; }

    // From the beginning, also when already playing or paused. Only an active source plays.
    void Play();
    // Back to the beginning, silent.
    void Stop();
    // Keeps the position; does nothing unless playing.
    void Pause();
    // Goes on from where Pause left it; does nothing unless paused.
    void UnPause();
    // Playing and not paused.
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    // Seconds into the clip.
    float Time() const { return static_cast<float>(position_); }
    // A new clip stops the old one.
    void SetClip(AudioClip newClip);
    // What the audio device plays this source at: the mixer's gain for its group times its volume.
    float Gain() const;
    // The audio device's channel, -1 while it has none.
    int DeviceChannel() const { return channel_; }

    AudioClip clip;
    bool loop = false;
    float volume = 1.0f;  // linear, 0 to 1
    AudioGroup group = AudioGroup::Effects;
    bool playOnAwake = false;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };
    void Advance(double realSeconds);

    State state_ = State::Stopped;
    double position_ = 0.0;
    unsigned plays_ = 0;  // counts Play calls, so that the device restarts for each one
    // How the audio device mirrors this source.
    int channel_ = -1;
    unsigned mirroredPlays_ = 0;
    bool channelPaused_ = false;
    // The audio device holds the clip's samples ready to play, so that the first play allocates nothing.
    bool soundPrepared_ = false;
};

}  // namespace rt
