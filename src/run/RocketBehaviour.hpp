#pragma once

#include <array>
#include <string>

#include "common/SerializableDictionary.hpp"
#include "common/SessionValues.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Event.hpp"
#include "runtime/core/Ref.hpp"

namespace rt {
class AudioSource;
}  // namespace rt

// The rocket: hazards that hit it cost fuel by a per-tag damage table, scaled by the hull, and a
// red flash fades out after each hit; the shield and the warp keep it from harm. It also runs the
// warp ("headstart"): a speed factor that eases up to a target, holds until the run manager has
// counted the headstart length, and eases down again while the aura blinks. The warp state is
// class-wide, so the background, the spawner and the hazards read it without a rocket at hand.
class RocketBehaviour : public rt::Behaviour {
  public:
    // Percent of a hit's fuel damage that the rocket actually loses: a better hull means less.
    static inline float& LeakingFuel = SessionValues::Current().leakingFuel;
    // Seconds of real time between two ease steps of the warp.
    static constexpr float kWarpEaseStep = 0.05f;
    static inline float waitTime = kWarpEaseStep;
    // Raised by every write to IsWarpActive; the rocket decides what the write means.
    static inline rt::Event<bool> OnWarpActiveEvent;

    static bool IsWarpActive() { return isWarpActive; }
    static void SetIsWarpActive(bool value) { OnWarpActiveEvent.Raise(value); }
    static float CurrentWarpSpeedFactor() { return currentWarpSpeedFactor; }
    static void SetCurrentWarpSpeedFactor(float value) { currentWarpSpeedFactor = value; }
    static float TargetWarpSpeedFactor() { return targetWarpSpeedFactor; }
    // Leaving a run drops any warp without raising the event.
    static void ResetWarpState();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnCollisionEnter2D(const rt::Collision2D& collision) override;
    void OnCollisionStay2D(const rt::Collision2D& collision) override;
    void OnTriggerEnter2D(rt::Collider2D& other) override;
    void OnTriggerStay2D(rt::Collider2D& other) override;

    void StopSounds();
    void PauseSounds(bool pause);
    void OnWarpActive(bool active);

    rt::AudioSource* LaserHitSound() const { return laserHitSound.Get(); }
    rt::AudioSource* ShardSound() const { return shardSound.Get(); }
    const SerializableDictionary<std::string, float>& DamageTable() const { return damageDict; }

    static void Reflect(rt::TypeBuilder<RocketBehaviour>& t);

  private:
    void OnHit(const rt::GameObject& other);
    void InTrigger(rt::GameObject& other);
    bool Protected() const;
    void ApplyDamage(const std::string& tag);
    void FlashDamageScreen();
    void FadeDamageScreen();
    void CheckIfWarpAvailable();
    void RestartEase();
    rt::Routine EaseWarp();
    rt::Routine EaseUp();
    rt::Routine EaseDown();
    std::array<rt::AudioSource*, 4> Sounds() const;

    static inline float targetWarpSpeedFactor = 100.0f;
    static inline bool isWarpActive = false;
    static inline float currentWarpSpeedFactor = 0.0f;

    float serializedTargetSpeedFactor = 100.0f;
    rt::Ref<rt::GameObject> shield;
    rt::Ref<rt::GameObject> WarpAura;
    rt::Ref<rt::GameObject> damageScreen;
    SerializableDictionary<std::string, float> damageDict;
    rt::Ref<rt::AudioSource> rocketIsHit;
    rt::Ref<rt::AudioSource> laserHitSound;
    rt::Ref<rt::AudioSource> hyperjumpSound;
    rt::Ref<rt::AudioSource> shardSound;
    float easeValue = 2.0f;
    rt::RoutineHandle easeWarp;
};
