#pragma once

#include <initializer_list>

#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/Event.hpp"
#include "runtime/core/Ref.hpp"

// How a behaviour's sounds follow the run's pause of every sound (its pause menu, the application
// going to the background): the run raises one event, true to pause and false to resume. A
// behaviour with sounds joins it as it wakes and leaves it as it goes, with its handler (by
// default PauseSounds(bool pause)), which hands its sounds of the moment to Apply.
class AudioPause {
  public:
    template <class Owner>
    static void Join(rt::Event<bool>& pauses, Owner& owner,
                     void (Owner::*handler)(bool) = &Owner::PauseSounds) {
        pauses.Add(&owner, handler);
    }
    template <class Owner>
    static void Leave(rt::Event<bool>& pauses, Owner& owner,
                      void (Owner::*handler)(bool) = &Owner::PauseSounds) {
        pauses.Remove(&owner, handler);
    }

    // Pauses each sound that plays, or resumes each paused one; a missing sound is passed over.
    static void Apply(bool pause, std::initializer_list<rt::AudioSource*> sounds);
    template <class Sounds>
    static void Apply(bool pause, const Sounds& sounds) {
        for (const auto& sound : sounds)
            ApplyTo(pause, SoundOf(sound));
    }

  private:
    static void ApplyTo(bool pause, rt::AudioSource* sound);
    static rt::AudioSource* SoundOf(rt::AudioSource* sound) { return sound; }
    static rt::AudioSource* SoundOf(const rt::Ref<rt::AudioSource>& sound) { return sound.Get(); }
};
