#include "hazards/SpaceJelly.hpp"

#include <cmath>

#include "audio/AudioPause.hpp"
#include "common/ClassWideState.hpp"
#include "common/Tags.hpp"
#include "progress/PlayerData.hpp"
#include "run/Despwan.hpp"
#include "run/GameManager.hpp"
#include "run/RunFeedback.hpp"
#include "run/Spawner.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/Collision2D.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/render/ParticleBurst.hpp"
#include "runtime/render/SpriteRenderer.hpp"
#include "runtime/tween/Tween.hpp"

RT_REGISTER_COMPONENT(SpaceJelly);

namespace {
[[maybe_unused]] const bool kResetRegistered =
    ClassWideState::Add([] { SpaceJelly::countJellysOnRocket = 0; });
}  // namespace

namespace {

constexpr const char* kDestroyedMessage = "Sploosh";
constexpr const char* kKind = "jelly";
// Each chase step closes this share of the gap to the rocket.
constexpr float kChaseShare = 0.03f;
constexpr float kChaseStepSeconds = 0.015f;
constexpr float kClingBurnFactor = 2.0f;

}  // namespace

void SpaceJelly::Reflect(rt::TypeBuilder<SpaceJelly>& t) {
    t.DestroysObjects()
        .Field("timeToBottom", &SpaceJelly::timeToBottom)
        .Field("attachTime", &SpaceJelly::attachTime)
        .Field("minVelocity", &SpaceJelly::minVelocity)
        .Field("rocketPositions", &SpaceJelly::rocketPositions)
        .Field("particleObject", &SpaceJelly::particleObject)
        .Field("lockedOnJelly", &SpaceJelly::lockedOnJelly)
        .Field("lockOnSound", &SpaceJelly::lockOnSound);
}

void SpaceJelly::Awake() {
    rend = GetComponent<rt::SpriteRenderer>();
    onRocketSound = GetComponent<rt::AudioSource>();
    if (rend) normalJelly = rend->GetSprite();
    rigBod = GetComponent<rt::Rigidbody2D>();
    totalDistanceToCover = std::fabs(transform().Position().y - Despwan::YLimit());
    tempo.TakeTravelTime(timeToBottom);
    if (GameManager* manager = GameManager::instance()) {
        manager->GameOverEvent.Add(this, &SpaceJelly::StopSounds);
        AudioPause::Join(manager->PauseAllAudioEvent, *this);
    }
}

void SpaceJelly::Start() {
    // The range may have reported the rocket already, in the physics step before this first frame.
    if (!inRange && !isOnRocket) SinkToBottom(timeToBottom);
}

void SpaceJelly::OnDestroy() {
    moveTween.Kill();
    // A jelly that goes with its scene while it clings lets go as well, or the next run would
    // start with a jelly counted on the rocket that is not there.
    if (isOnRocket && !destroyed) countJellysOnRocket -= 1;
    if (GameManager* manager = GameManager::instance()) {
        manager->GameOverEvent.Remove(this, &SpaceJelly::StopSounds);
        AudioPause::Leave(manager->PauseAllAudioEvent, *this);
    }
}

void SpaceJelly::SinkToBottom(float duration) {
    if (!rigBod) return;
    moveTween =
        rt::Tween::MoveY(*rigBod, Despwan::YLimit(), duration).SetEase(rt::Ease::Linear).OnComplete([this] {
            DestroyJelly(false);
        });
}

void SpaceJelly::SetInRange(bool value) {
    inRange = value;
    if (isOnRocket || destroyed) return;
    if (value) {
        ShowSprite(lockedOnJelly);
        if (lockOnSound) lockOnSound->Play();
        if (moveTween.IsAlive()) moveTween.Kill();
        if (!IsRoutineRunning(followRoutine)) followRoutine = StartRoutine(Follow());
        return;
    }
    ShowSprite(normalJelly);
    StopRoutine(followRoutine);
    if (!rigBod) return;
    // The rest of the way at the speed it started with.
    const float left = std::fabs(rigBod->Position().y - Despwan::YLimit());
    SinkToBottom(totalDistanceToCover > 0.0f ? timeToBottom / totalDistanceToCover * left : 0.0f);
}

void SpaceJelly::ShowSprite(const rt::Sprite& sprite) {
    if (rend && sprite) rend->SetSprite(sprite);
}

rt::Routine SpaceJelly::Follow() {
    for (;;) {
        if (isOnRocket) {
            increaseFuelConsumption = StartRoutine(ConsumeMoreFuel());
            co_return;
        }
        if (followObject && rigBod) {
            const rt::Vec2 p = transform().Position().xy();
            const rt::Vec2 q = followObject->transform().Position().xy();
            rigBod->MovePosition(p + (q - p) * kChaseShare);
        }
        co_await rt::WaitSeconds(kChaseStepSeconds);
    }
}

rt::Routine SpaceJelly::ConsumeMoreFuel() {
    clingTimerStarted = true;
    if (GameManager* manager = GameManager::instance())
        manager->SetLowerRate(manager->LowerRate() * kClingBurnFactor);
    co_await rt::WaitSeconds(attachTime);
    DestroyJelly(true);
}

void SpaceJelly::OnCollisionEnter2D(const rt::Collision2D& collision) {
    if (destroyed || !collision.gameObject) return;
    rt::GameObject& other = *collision.gameObject;
    if (other.CompareTag(Tags::kRocket)) {
        // A jelly clings once; touching again while it clings changes nothing.
        if (!isOnRocket) ClingTo(other);
    } else if (other.CompareTag(Tags::kWeight)) {
        const rt::Rigidbody2D* weight = collision.rigidbody;
        if (!weight || weight->Velocity().Magnitude() < minVelocity) {
            // Too slow: the jelly turns passable and the weight slips through it, with a clink.
            if (auto* own = GetComponent<rt::Collider2D>()) {
                RunFeedback::SlowTouch(*own, *collision.collider);
                own->SetIsTrigger(true);
            }
            return;
        }
        RunFeedback::HazardBroken();
        CountDestroyed();
        DestroyJelly(true);
    } else if (other.CompareTag(Tags::kShield) || other.CompareTag(Tags::kHeadstartAura)) {
        RunFeedback::HazardBroken();
        CountDestroyed();
        DestroyJelly(true);
    }
}

void SpaceJelly::ClingTo(rt::GameObject& rocket) {
    isOnRocket = true;
    if (GameManager* manager = GameManager::instance()) {
        manager->JellyOnRocketEvent.Raise(true);
        manager->Tally().JelliesClinging(true, rt::Time::GameTime());
    }
    countJellysOnRocket += 1;
    if (onRocketSound) onRocketSound->Play();
    // The spot follows from how many children the rocket has now, this jelly not yet among them.
    if (moveTween.IsAlive()) moveTween.Kill();
    const int children = rocket.transform().ChildCount();
    transform().SetParent(&rocket.transform());
    if (!rocketPositions.empty())
        transform().SetLocalPosition(rocketPositions[static_cast<size_t>(children) % rocketPositions.size()]);
    // The chase starts the cling timer at its next step. A rocket that lands on the jelly in the
    // same step as it enters the range leaves no chase to do so, and the jelly would cling forever.
    if (!IsRoutineRunning(followRoutine)) increaseFuelConsumption = StartRoutine(ConsumeMoreFuel());
}

void SpaceJelly::CountDestroyed() {
    if (PlayerData* player = PlayerData::instance()) player->CountDestroyedObject();
    if (GameManager* manager = GameManager::instance()) manager->Tally().CountDestroyed(kKind);
}

void SpaceJelly::DestroyJelly(bool playDestroySound) {
    // Several contacts can reach the jelly within one physics step; it goes only once.
    if (destroyed) return;
    destroyed = true;
    rt::Log::Info(kDestroyedMessage);
    GameManager* manager = GameManager::instance();
    if (Spawner* spawner = manager ? manager->GetSpawner() : nullptr)
        spawner->SetCurrentAmountOpponents(spawner->CurrentAmountOpponents() - 1);
    if (isOnRocket) countJellysOnRocket -= 1;
    if (countJellysOnRocket <= 0 && manager) {
        manager->JellyOnRocketEvent.Raise(false);
        manager->Tally().JelliesClinging(false, rt::Time::GameTime());
    }
    if (clingTimerStarted) {
        StopRoutine(increaseFuelConsumption);
        if (manager) manager->SetLowerRate(manager->LowerRate() * (1.0f / kClingBurnFactor));
    }
    if (moveTween.IsAlive()) moveTween.Kill();
    if (particleObject) {
        rt::GameObject& burst = particleObject.Instantiate(transform().Position());
        if (auto* effect = burst.GetComponentInChildren<rt::ParticleBurst>()) effect->Play();
    }
    if (playDestroySound)
        if (rt::AudioSource* sound = DestroySound()) sound->Play();
    if (onRocketSound) onRocketSound->Stop();
    LeaveContacts();
    rt::Engine::Current().Destroy(&gameObject());
}

// The removal completes at the end of the frame; until then the jelly is out of sight and of
// every contact.
void SpaceJelly::LeaveContacts() {
    if (rend) rend->SetEnabled(false);
    if (rigBod) rigBod->SetSimulated(false);
}

void SpaceJelly::StopSounds() {
    for (rt::AudioSource* sound : {DestroySound(), onRocketSound.Get(), lockOnSound.Get()})
        if (sound) sound->Stop();
}

void SpaceJelly::PauseSounds(bool pause) {
    AudioPause::Apply(pause, {DestroySound(), onRocketSound.Get(), lockOnSound.Get()});
}
