#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"

namespace rt {
class AudioSource;
class Rigidbody2D;
}  // namespace rt

// Plays the whoosh of the rope while the weight it sits on moves fast.
class RopeSFX : public rt::Behaviour {
  public:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void StopSounds();
    void PauseSounds(bool pause);

    static void Reflect(rt::TypeBuilder<RopeSFX>& t);

  private:
    rt::Ref<rt::AudioSource> soundeffect;
    float minVelocity = 0.7f;
    rt::Ref<rt::Rigidbody2D> body;
};
