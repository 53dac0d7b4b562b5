#pragma once

#include <string>
#include <vector>

#include "common/SessionValues.hpp"
#include "run/BuffItem.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"

namespace rt {
class AudioSource;
}  // namespace rt

// The rocket's shield buff: while it is on, hazards break on it instead of hurting the rocket, and
// each hazard of `collideTags` that runs into it costs a hit point. At 0 it goes off by itself, full
// again for its next activation, with the sound of the bubble breaking; a shield pickup taken while
// it is on fills it up.
class Shield : public BuffItem {
  public:
    // Hits a shield absorbs before it goes down; the workshop raises it, the save file keeps it.
    static inline int& baseHitpoints = SessionValues::Current().shieldHitpoints;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const rt::Collision2D& collision) override;
    void OnTriggerEnter2D(rt::Collider2D& other) override;
    void OnTriggerStay2D(rt::Collider2D& other) override;

    void RestartItem() override;
    std::string_view Kind() const override { return "shield"; }

    int CurrentHitPoints() const { return currentHitPoints; }
    // At 0 or below the shield goes off and its hit points are filled up again.
    void SetCurrentHitPoints(int value);
    rt::AudioSource* ShieldActiveSound() const { return shieldActiveSound.Get(); }
    void PlaySwitchOnSound() const override;

    void StopSounds();
    void PauseSounds(bool pause);

    static void Reflect(rt::TypeBuilder<Shield>& t);

  private:
    bool CostsAHit(const std::string& tag) const;
    void HandToHazard(rt::Collider2D& other);

    std::vector<std::string> collideTags;
    rt::Ref<rt::AudioSource> shieldHitSound;
    rt::Ref<rt::AudioSource> shieldActiveSound;
    // Played as the last hit point goes and the bubble shatters; optional.
    rt::Ref<rt::AudioSource> shieldBreakSound;
    // Full from the start, so that a hit in the very frame the shield comes on counts from full.
    int currentHitPoints = baseHitpoints;
};
