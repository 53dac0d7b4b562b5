#pragma once

#include "hazards/HazardTempo.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"

// A jelly that drifts down and clings to the rocket. For now it carries the class-wide tempo of
// all jellies and the destruction sound slot the spawner fills.
class SpaceJelly : public rt::Behaviour {
  public:
    static inline HazardTempo tempo{1.0f, 100.0f};
    static void RaiseTempo(float percentage) { tempo.Raise(percentage); }

    void Awake() override { tempo.TakeTravelTime(timeToBottom); }

    float TimeToBottom() const { return timeToBottom; }
    rt::AudioSource* DestroySound() const { return destroySound.Get(); }
    void SetDestroySound(rt::AudioSource* sound) { destroySound = sound; }

    static void Reflect(rt::TypeBuilder<SpaceJelly>& t);

  private:
    float timeToBottom = 0.0f;
    rt::Ref<rt::AudioSource> destroySound;
};
