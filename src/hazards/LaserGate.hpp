#pragma once

#include "run/Hazard.hpp"
#include "run/HazardTempo.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/tween/TweenHandle.hpp"

class RocketControls;

// A laser gate, an opponent: a pair of emitters with a beam between them, placed and turned at
// random by the spawner. It slides straight down to its stop in the class-wide travel time,
// humming, and removes itself there. Flying into the beam freezes the rocket's controls for a
// moment, unless a warp is on or they are frozen already; a gate freezes the rocket at most once
// per passage through its beam.
class LaserGate : public Hazard {
  public:
    static inline HazardTempo tempo{2.0f, 100.0f};
    static void RaiseTempo(float percentage) { tempo.Raise(percentage); }

    void Awake() override;
    void Start() override;
    // A gate comes in anywhere in the spawn area, turned from its authored angle by up to 135
    // degrees either way.
    void OnSpawned(Spawner& spawner) override;
    void OnDestroy() override;
    void OnTriggerEnter2D(rt::Collider2D& other) override;
    void OnTriggerExit2D(rt::Collider2D& other) override;

    void OnRocketTouching(RocketControls* controls);
    void DestroyLaser();

    void StopSounds();
    void PauseSounds(bool pause);

    float TimeTillBottom() const { return timeTillBottom; }
    float MovementLimit() const { return movementLimit; }
    bool AbleToFreeze() const { return ableToFreeze; }
    bool IsMoving() const { return moveTween.IsAlive(); }

    static void Reflect(rt::TypeBuilder<LaserGate>& t);

  private:
    float freezeTime = 1.5f;
    float timeTillBottom = 10.0f;
    float movementLimit = -6.2f;

    bool ableToFreeze = true;
    rt::TweenHandle moveTween;
    rt::Ref<rt::AudioSource> laserMoveSound;
    bool destroyed = false;
};
