/*
 * Turns contacts with hazards into lost fuel and a red flash, and runs the warp that shields the
 * rocket from them. Collisions go through OnHit and triggers through InTrigger; both look the
 * damage up by the hazard's tag in ApplyDamage. SetIsWarpActive only raises an event, which
 * OnWarpActive answers by spending a headstart or by starting the wind-down. One ease routine then
 * moves the class-wide speed factor, and the wind-down clears the warp flag once that factor
 * reaches zero.
 */
#include "run/RocketBehaviour.hpp"

#include <algorithm>
#include <cmath>

#include "audio/AudioPause.hpp"
#include "common/ClassWideState.hpp"
#include "common/SerializableDictionaryCodec.hpp"
#include "common/Tags.hpp"
#include "common/UpgradeTypes.hpp"
#include "progress/PlayerData.hpp"
#include "run/BoosterButtons.hpp"
#include "run/GameManager.hpp"
#include "run/Hazard.hpp"
#include "run/RunFeedback.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/Carrying.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/Collision2D.hpp"
#include "runtime/ui/Image.hpp"

RT_REGISTER_COMPONENT(RocketBehaviour);

namespace {
// The constant exists for its initializer, which registers the reset during static initialization.
// targetWarpSpeedFactor is not reset here; Awake overwrites it.
[[maybe_unused]] const bool kResetRegistered = ClassWideState::Add([] {
    RocketBehaviour::ResetWarpState();
    RocketBehaviour::waitTime = RocketBehaviour::kWarpEaseStep;
});
}  // namespace

namespace {
// A UFO hit costs this share of the tank, in percent, as the tank stood when the rocket was made.
constexpr float kUfoDamagePercent = 10.0f;
constexpr float kFlashAlpha = 0.8f;
// Taken off once per frame, whatever the frame's length: from 0.8 the flash lasts about 80 frames,
// so it is shorter at a higher frame rate.
constexpr float kFadePerFrame = 0.01f;
// With easeValue 2 the factor falls by 3 a step, against 2 a step on the way up.
constexpr float kEaseDownFactor = 1.5f;
// The aura blinks on every multiple of this while the warp winds down, faster as it slows.
constexpr int kFirstToggleStep = 10;
constexpr int kMiddleToggleStep = 7;
constexpr int kLastToggleStep = 3;
constexpr float kMiddleToggleBelow = 60.0f;
constexpr float kLastToggleBelow = 30.0f;
}  // namespace

void RocketBehaviour::Reflect(rt::TypeBuilder<RocketBehaviour>& t) {
    t.Field("serializedTargetSpeedFactor", &RocketBehaviour::serializedTargetSpeedFactor)
        .Field("shield", &RocketBehaviour::shield, rt::Required)
        .Field("WarpAura", &RocketBehaviour::WarpAura, rt::Required)
        .Field("damageScreen", &RocketBehaviour::damageScreen, rt::Required, rt::Carrying<rt::Image>{})
        .Field("damageDict", &RocketBehaviour::damageDict)
        .Field("rocketIsHit", &RocketBehaviour::rocketIsHit, rt::Required)
        .Field("laserHitSound", &RocketBehaviour::laserHitSound, rt::Required)
        .Field("hyperjumpSound", &RocketBehaviour::hyperjumpSound, rt::Required)
        .Field("shardSound", &RocketBehaviour::shardSound);
}

void RocketBehaviour::ResetWarpState() {
    isWarpActive = false;
    currentWarpSpeedFactor = 0.0f;
}

void RocketBehaviour::Awake() {
    // The reflected field belongs to the object; this copy makes its value readable through the
    // static getter.
    targetWarpSpeedFactor = serializedTargetSpeedFactor;
    OnWarpActiveEvent.Add(this, &RocketBehaviour::OnWarpActive);
    // Only the UFO's entry is computed; entries for other tags can come from the reflected
    // damageDict field.
    damageDict.Add(Tags::kUfo, GameManager::StartFuel / 100.0f * kUfoDamagePercent);
    if (GameManager* run = GameManager::instance()) {
        run->GameOverEvent.Add(this, &RocketBehaviour::StopSounds);
        AudioPause::Join(run->PauseAllAudioEvent, *this);
    }
}

void RocketBehaviour::OnDestroy() {
    // The event is static and outlives the rocket, so this must happen even when the run manager
    // is already gone, hence before the early return.
    OnWarpActiveEvent.Remove(this, &RocketBehaviour::OnWarpActive);
    if (!GameManager::instance()) return;
    GameManager::instance()->GameOverEvent.Remove(this, &RocketBehaviour::StopSounds);
    AudioPause::Leave(GameManager::instance()->PauseAllAudioEvent, *this);
}

void RocketBehaviour::Update() {
    FadeDamageScreen();
}

bool RocketBehaviour::Protected() const {
    return shield->ActiveInHierarchy() || isWarpActive;
}

void RocketBehaviour::ApplyDamage(const std::string& tag) {
    // A hazard the table does not list does no harm.
    float damage = 0.0f;
    GameManager* run = GameManager::instance();
    if (!run || !damageDict.TryGetValue(tag, damage)) return;
    const float before = run->CurrentFuel();
    // The table value is scaled by LeakingFuel as a percentage: an entry of 20 with LeakingFuel at
    // 50 costs 10 units.
    run->LowerFuel(damage / 100.0f * LeakingFuel);
    // What the tank lost: a hit on an almost empty tank costs only what was left.
    RunFeedback::FuelLost(transform().Position().xy(),
                          std::max(0.0f, before) - std::max(0.0f, run->CurrentFuel()));
}

void RocketBehaviour::OnCollisionEnter2D(const rt::Collision2D& collision) {
    OnHit(*collision.gameObject);
}

// A hazard that keeps touching the rocket drains fuel in every physics step.
void RocketBehaviour::OnCollisionStay2D(const rt::Collision2D& collision) {
    OnHit(*collision.gameObject);
}

void RocketBehaviour::OnHit(const rt::GameObject& other) {
    // ApplyDamage does not report whether it did anything, so the tag is tested here too;
    // otherwise a harmless contact would still play the hit sound and flash.
    if (!damageDict.ContainsKey(other.Tag()) || Protected()) return;
    ApplyDamage(other.Tag());
    rocketIsHit->Play();
    FlashDamageScreen();
}

void RocketBehaviour::OnTriggerEnter2D(rt::Collider2D& other) {
    // The freeze itself is the laser gate's business; the rocket only sounds the hit.
    if (other.gameObject().CompareTag(Tags::kLaser) && !isWarpActive) laserHitSound->Play();
    // The laser sound starts on entry alone, while this check is repeated by OnTriggerStay2D for
    // as long as the contact lasts.
    InTrigger(other.gameObject());
}

void RocketBehaviour::OnTriggerStay2D(rt::Collider2D& other) {
    InTrigger(other.gameObject());
}

void RocketBehaviour::InTrigger(rt::GameObject& other) {
    if (!other.CompareTag(Tags::kMeteor) && !other.CompareTag(Tags::kSatellite)) return;
    if (!shield->ActiveInHierarchy() && !isWarpActive) {
        ApplyDamage(other.Tag());
        FlashDamageScreen();
    }
    // Protected or not, the meteor bursts on the rocket.
    if (auto* hazard = other.GetComponent<Hazard>()) hazard->BurstOnRocket();
}

void RocketBehaviour::FlashDamageScreen() {
    auto* image = damageScreen->GetComponent<rt::Image>();
    image->SetColor(image->GetColor().WithAlpha(kFlashAlpha));
}

void RocketBehaviour::FadeDamageScreen() {
    auto* image = damageScreen->GetComponent<rt::Image>();
    const rt::Color c = image->GetColor();
    if (c.a > 0.0f) image->SetColor(c.WithAlpha(c.a - kFadePerFrame));
}

// Ending a warp does not clear isWarpActive here. EaseDown does that at zero, so the rocket stays
// protected while it slows.
void RocketBehaviour::OnWarpActive(bool active) {
    if (active) {
        CheckIfWarpAvailable();
        return;
    }
    if (!WarpAura->ActiveInHierarchy()) {
        rt::Log::Info("hey");
        return;
    }
    WarpAura->SetActive(false);
    RestartEase();
}

void RocketBehaviour::CheckIfWarpAvailable() {
    PlayerData* player = PlayerData::instance();
    int headstarts = 0;
    // TryGetValue fills headstarts before it is compared. Testing isWarpActive keeps a second
    // request during a warp from spending another headstart.
    if (!player || !player->TemporaryItemsOwned().TryGetValue(UpgradeTypes::HEADSTART, headstarts) ||
        headstarts <= 0 || isWarpActive) {
        rt::Log::Info("No Hyperjump available");
        return;
    }
    isWarpActive = true;
    WarpAura->SetActive(true);
    player->TemporaryItemsOwned().SetItem(UpgradeTypes::HEADSTART, headstarts - 1);
    // Raised after the new count is stored, so a listener that reads the count sees the headstart
    // already spent.
    BoosterButtons::BoostersOwnedChangedEvent.Raise(UpgradeTypes::HEADSTART);
    hyperjumpSound->Play();
    RestartEase();
    if (GameManager* run = GameManager::instance()) run->BoosterUsedEvent.Raise(false);
    rt::Log::Info("Headstart activated");
}

// Both directions write the same factor, so the running routine is stopped first; a warp ended
// during its ramp would otherwise be pushed up and down at once.
void RocketBehaviour::RestartEase() {
    if (easeWarp) StopRoutine(easeWarp);
    easeWarp = StartRoutine(EaseWarp());
}

rt::Routine RocketBehaviour::EaseWarp() {
    // The direction follows from the factor, not from isWarpActive, which is true during the ramp
    // and the wind-down alike.
    if (currentWarpSpeedFactor > 0.0f)
        co_await EaseDown();
    else
        co_await EaseUp();
}

rt::Routine RocketBehaviour::EaseUp() {
    while (currentWarpSpeedFactor < targetWarpSpeedFactor) {
        currentWarpSpeedFactor += easeValue;
        co_await rt::WaitRealtime(waitTime);
    }
    // The last step can overshoot: with a target of 75 and steps of 2 the loop ends at 76, and
    // this brings it back to 75.
    currentWarpSpeedFactor = targetWarpSpeedFactor;
}

// Winds the warp down and toggles the aura when the factor lands exactly on a multiple of the
// current step. From 100 in steps of 3 it passes 97, 94 and so on: 70 is a multiple of 10 and
// switches the aura on; 40 switches it off and, being below 60, selects step 7; 28 switches it on
// and, being below 30, selects step 3. Changing easeValue, the factor or the target therefore
// changes the blinking.
rt::Routine RocketBehaviour::EaseDown() {
    int toggleAura = kFirstToggleStep;
    while (currentWarpSpeedFactor > 0.0f) {
        currentWarpSpeedFactor -= kEaseDownFactor * easeValue;
        if (std::fmod(currentWarpSpeedFactor, static_cast<float>(toggleAura)) == 0.0f) {
            WarpAura->SetActive(!WarpAura->ActiveSelf());
            if (currentWarpSpeedFactor < kLastToggleBelow)
                toggleAura = kLastToggleStep;
            else if (currentWarpSpeedFactor < kMiddleToggleBelow)
                toggleAura = kMiddleToggleStep;
        }
        co_await rt::WaitRealtime(waitTime);
    }
    // The loop may end below zero (1 minus 3 gives -2), and the last toggle may have left the aura
    // on, so all three are set to their resting state.
    currentWarpSpeedFactor = 0.0f;
    isWarpActive = false;
    WarpAura->SetActive(false);
}

// StopSounds and PauseSounds both work from this list; a sound left out of it would play on
// through a pause or after game over.
std::array<rt::AudioSource*, 4> RocketBehaviour::Sounds() const {
    return {rocketIsHit.Get(), laserHitSound.Get(), hyperjumpSound.Get(), shardSound.Get()};
}

void RocketBehaviour::StopSounds() {
    for (rt::AudioSource* sound : Sounds())
        sound->Stop();
}

void RocketBehaviour::PauseSounds(bool pause) {
    AudioPause::Apply(pause, Sounds());
}
