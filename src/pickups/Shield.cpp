/*
 * Keeps the shield's hit points and sounds. Solid contacts with a listed tag take a hit point,
 * while trigger contacts are passed on to the hazard's own hit rule. Reaching 0 switches the
 * object off and refills the count at once. Awake ties the sounds to the run's game-over and pause
 * events, and OnDestroy unties them again.
 */
#include "pickups/Shield.hpp"

#include <algorithm>

#include "audio/AudioPause.hpp"
#include "common/Tags.hpp"
#include "hazards/MeteorBehaviour.hpp"
#include "run/GameManager.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/Collision2D.hpp"

RT_REGISTER_COMPONENT(Shield);

void Shield::Reflect(rt::TypeBuilder<Shield>& t) {
    t.Inherit<BuffItem>()
        .Field("collideTags", &Shield::collideTags)
        .Field("shieldHitSound", &Shield::shieldHitSound)
        .Field("shieldActiveSound", &Shield::shieldActiveSound)
        .Field("shieldBreakSound", &Shield::shieldBreakSound);
}

void Shield::PlaySwitchOnSound() const {
    if (shieldActiveSound) shieldActiveSound->Play();
}

void Shield::Awake() {
    GameManager* run = GameManager::instance();
    if (!run) return;
    run->GameOverEvent.Add(this, &Shield::StopSounds);
    AudioPause::Join(run->PauseAllAudioEvent, *this);
}

void Shield::Start() {
    currentHitPoints = baseHitpoints;
}

void Shield::OnDestroy() {
    // With no run left there are no events to leave.
    if (!GameManager::instance()) return;
    GameManager::instance()->GameOverEvent.Remove(this, &Shield::StopSounds);
    AudioPause::Leave(GameManager::instance()->PauseAllAudioEvent, *this);
}

void Shield::SetCurrentHitPoints(int value) {
    currentHitPoints = value;
    if (value > 0) return;
    gameObject().SetActive(false);
    if (shieldActiveSound) shieldActiveSound->Stop();
    if (shieldBreakSound) shieldBreakSound->Play();
    // A pickup switches an inactive shield on without calling RestartItem, so the refill has to
    // happen here. With a base of 3, the third hit takes the count from 1 to 0 and leaves it at 3.
    currentHitPoints = baseHitpoints;
}

bool Shield::CostsAHit(const std::string& tag) const {
    return std::ranges::find(collideTags, tag) != collideTags.end();
}

void Shield::OnCollisionEnter2D(const rt::Collision2D& collision) {
    // An empty tag list means that no collision costs a hit point.
    if (!collision.gameObject || !CostsAHit(collision.gameObject->Tag())) return;
    SetCurrentHitPoints(currentHitPoints - 1);
    if (shieldHitSound) shieldHitSound->Play();
}

void Shield::OnTriggerEnter2D(rt::Collider2D& other) {
    HandToHazard(other);
}

void Shield::OnTriggerStay2D(rt::Collider2D& other) {
    // Repeating the hand-over while the contact lasts lets a warp that begins with a hazard
    // already inside the shield still count as a hit.
    HandToHazard(other);
}

// A passable meteor or satellite inside the shield gets its own collider back as the other party,
// so outside a warp its hit rule ignores the contact; during a warp every such contact is a hit.
// The solid contacts are what break hazards on the shield and cost it hit points.
void Shield::HandToHazard(rt::Collider2D& other) {
    rt::GameObject& hazard = other.gameObject();
    if (!hazard.CompareTag(Tags::kMeteor) && !hazard.CompareTag(Tags::kSatellite)) return;
    // A tagged hazard without this component is only logged.
    if (auto* meteor = hazard.GetComponent<MeteorBehaviour>()) meteor->OnMeteorCollision(&other);
    rt::Log::Info("Shield Collide");
}

void Shield::RestartItem() {
    // Fills up and never stacks: a pickup taken at 1 of 3 gives 3, not 4.
    currentHitPoints = baseHitpoints;
}

void Shield::StopSounds() {
    if (shieldHitSound) shieldHitSound->Stop();
    if (shieldActiveSound) shieldActiveSound->Stop();
    if (shieldBreakSound) shieldBreakSound->Stop();
}

void Shield::PauseSounds(bool pause) {
    AudioPause::Apply(pause, {shieldHitSound.Get(), shieldActiveSound.Get(), shieldBreakSound.Get()});
}
