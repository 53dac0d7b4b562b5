#pragma once

#include "runtime/core/Behaviour.hpp"

namespace rt {
class AudioSource;
}  // namespace rt
class Spawner;

// What the run asks of a hazard it brings into play: the spawner hands a fresh copy the shared sound
// of its kind's destruction and lets an opponent settle into the field, and the rocket bursts what
// bursts on it. Each hazard (a meteor, a UFO, a jelly, a laser gate) does what applies to it.
class Hazard : public rt::Behaviour {
  public:
    virtual void SetDestroySound(rt::AudioSource*) {}
    virtual void OnSpawned(Spawner&) {}
    // The rocket flew into it, shielded or not.
    virtual void BurstOnRocket() {}
};
