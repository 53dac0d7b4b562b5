/*
 * Runs a laser gate from creation to removal. Awake takes the shared travel time and joins the
 * run's game-over and pause events, OnSpawned places the gate, and Start begins the hum and the
 * slide. The slide's completion calls DestroyLaser, which gives the opponent slot back, and
 * OnDestroy leaves the events again. Trigger contacts with the rocket run beside this and freeze
 * its controls.
 */
#include "hazards/LaserGate.hpp"

#include "audio/AudioPause.hpp"
#include "common/Tags.hpp"
#include "run/GameManager.hpp"
#include "run/RocketBehaviour.hpp"
#include "run/RocketControls.hpp"
#include "run/Spawner.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/core/Random.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/tween/Tween.hpp"

RT_REGISTER_COMPONENT(LaserGate);

namespace {
constexpr const char* kContactMessage = "boop";
constexpr float kLaserGateTurn = 135.0f;
}  // namespace

void LaserGate::Reflect(rt::TypeBuilder<LaserGate>& t) {
    t.DestroysObjects()
        .Field("freezeTime", &LaserGate::freezeTime)
        .Field("timeTillBottom", &LaserGate::timeTillBottom)
        .Field("movementLimit", &LaserGate::movementLimit);
}

void LaserGate::Awake() {
    laserMoveSound = GetComponent<rt::AudioSource>();
    // Overwrites the authored time before Start reads it. If the first gate brought 10, a later
    // Raise(5) takes off 10 * 5 / 100, and the next gate gets 9.5.
    tempo.TakeTravelTime(timeTillBottom);
    if (GameManager* manager = GameManager::instance()) {
        manager->GameOverEvent.Add(this, &LaserGate::StopSounds);
        AudioPause::Join(manager->PauseAllAudioEvent, *this);
    }
}

void LaserGate::OnSpawned(Spawner& spawner) {
    const float x = rt::Random::Range(spawner.XSpawn()[0], spawner.XSpawn()[1]);
    const float y = rt::Random::Range(spawner.YSpawn()[0], spawner.YSpawn()[1]);
    transform().SetPosition({x, y, 0.0f});
    transform().SetRotation(transform().Rotation() + rt::Random::Range(-kLaserGateTurn, kLaserGateTurn));
}

void LaserGate::Start() {
    if (laserMoveSound) laserMoveSound->Play();
    auto* body = GetComponent<rt::Rigidbody2D>();
    // Without a body there is nothing to slide, so the gate goes at once and still frees its slot.
    if (!body) {
        DestroyLaser();
        return;
    }
    // Straight down whatever the gate's turn; a gate placed higher moves faster.
    moveTween =
        rt::Tween::MoveY(*body, movementLimit, timeTillBottom).SetEase(rt::Ease::Linear).OnComplete([this] {
            DestroyLaser();
        });
}

void LaserGate::OnDestroy() {
    // The tween's completion callback captures this gate, so it must not outlive it.
    moveTween.Kill();
    if (GameManager* manager = GameManager::instance()) {
        manager->GameOverEvent.Remove(this, &LaserGate::StopSounds);
        AudioPause::Leave(manager->PauseAllAudioEvent, *this);
    }
}

void LaserGate::OnTriggerEnter2D(rt::Collider2D& other) {
    rt::Log::Info(kContactMessage);
    if (other.gameObject().CompareTag(Tags::kRocket))
        OnRocketTouching(other.gameObject().GetComponent<RocketControls>());
}

void LaserGate::OnTriggerExit2D(rt::Collider2D& other) {
    if (other.gameObject().CompareTag(Tags::kRocket)) ableToFreeze = true;
}

void LaserGate::OnRocketTouching(RocketControls* controls) {
    // A refused contact leaves ableToFreeze set, so a touch during a warp does not use up the
    // freeze.
    if (!controls || !controls->CanControl() || !ableToFreeze || RocketBehaviour::IsWarpActive()) return;
    if (rt::GameObject* shock = controls->ShockDisplay()) shock->SetActive(true);
    controls->SetCanControl(false);
    // Stays off until the rocket leaves the trigger, where OnTriggerExit2D sets it again.
    ableToFreeze = false;
    controls->StartFreezeCountdown(freezeTime);
    if (GameManager* manager = GameManager::instance()) manager->Tally().CountFreeze();
}

void LaserGate::DestroyLaser() {
    // Lets a repeated call do nothing, so one gate lowers the opponent count by one only.
    if (destroyed) return;
    destroyed = true;
    if (Spawner* spawner = GameManager::instance() ? GameManager::instance()->GetSpawner() : nullptr)
        spawner->SetCurrentAmountOpponents(spawner->CurrentAmountOpponents() - 1);
    if (moveTween.IsAlive()) moveTween.Kill();
    if (laserMoveSound) laserMoveSound->Stop();
    rt::Engine::Current().Destroy(&gameObject());
}

void LaserGate::StopSounds() {
    if (laserMoveSound) laserMoveSound->Stop();
}

void LaserGate::PauseSounds(bool pause) {
    AudioPause::Apply(pause, {laserMoveSound.Get()});
}
