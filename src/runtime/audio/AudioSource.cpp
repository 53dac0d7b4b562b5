/*
 * Keeps a sound player's state as plain data: Play, Stop and Pause touch no device. While enabled,
 * the source is registered with AudioSystem, which calls Advance and brings the card in line with
 * state_ and plays_.
 */
#include "runtime/audio/AudioSource.hpp"

#include <cmath>

#include "runtime/audio/AudioSystem.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/Log.hpp"

namespace rt {

RT_REGISTER_COMPONENT(AudioSource);

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("group", &AudioSource::group)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

void AudioSource::OnEnable() {
    Engine::Current().GetSystem<AudioSystem>().Register(*this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    // FindSystem may answer null, and then there is nothing to unregister from.
    if (auto* system = Engine::Current().FindSystem<AudioSystem>()) system->Unregister(*this);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("\"" + gameObject().Name() + "\" cannot play a sound while it is inactive");
        return;
    }
    if (!clip) return;
    state_ = State::Playing;
    position_ = 0.0;
    ++plays_;
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    position_ = 0.0;
}

void AudioSource::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::SetClip(AudioClip newClip) {
    // The same sound again leaves playback and position untouched.
    if (newClip == clip) return;
    Stop();
    clip = std::move(newClip);
    // Makes AudioSystem prepare the card's copy again, for the new clip.
    soundPrepared_ = false;
    if (IsActiveAndEnabled()) clip.RenderAhead();
}

float AudioSource::Gain() const {
    return Engine::Current().GetSystem<AudioSystem>().Gain(group, volume);
}

void AudioSource::Advance(double realSeconds) {
    if (state_ != State::Playing) return;
    position_ += realSeconds;
    const double length = clip.Length();
    if (position_ < length) return;
    // In a 2 s loop, 2.5 s wraps to 0.5 s, keeping the overshoot. A clip of zero length stops even
    // when looping, as fmod by zero gives NaN.
    if (loop && length > 0.0)
        position_ = std::fmod(position_, length);
    else
        Stop();
}

}  // namespace rt
